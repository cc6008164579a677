#include "tests/TestSupport.h"
#include "tests/UpdateArchiveFixtures.h"
#include "update/UpdateArchive.h"
#include "update/UpdateInstaller.h"

#include <gtest/gtest.h>

namespace
{
    bool waitForFile (const juce::File& file)
    {
        for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        return file.existsAsFile();
    }

    /** Sets the size that the central directory declares for the named entry. */
    void declareSize (juce::MemoryBlock& zip, const juce::String& name, juce::uint32 size)
    {
        auto* bytes = static_cast<juce::uint8*> (zip.getData());

        for (size_t i = 0; i + 46 <= zip.getSize(); ++i)
        {
            const auto nameLength = (size_t) juce::ByteOrder::littleEndianShort (bytes + i + 28);

            if (juce::ByteOrder::littleEndianInt (bytes + i) == 0x02014b50 && i + 46 + nameLength <= zip.getSize()
                && juce::String::fromUTF8 ((const char*) bytes + i + 46, (int) nameLength) == name)
                for (int b = 0; b < 4; ++b)
                    bytes[i + 24 + (size_t) b] = (juce::uint8) (size >> (8 * b));
        }
    }

    juce::String installerScript (const juce::File& marker)
    {
        return "#!/bin/sh\necho started > '" + marker.getFullPathName() + "'\n";
    }

    /** An update folder inside a test folder, with a package whose archive lies in it. */
    struct UpdateFolder
    {
        UpdateFolder()
        {
            folder.createDirectory();
            package.archive = folder.getChildFile ("Setup.zip");
            package.installerName = "Setup";
        }

        void writeArchive (const juce::MemoryBlock& zip) const
        {
            package.archive.replaceWithData (zip.getData(), zip.getSize());
        }

        /** Everything in the test folder but the update folder and what the test put there itself. */
        juce::StringArray getFilesOutside() const
        {
            juce::StringArray names;

            for (const auto& file : temp.get().findChildFiles (juce::File::findFilesAndDirectories, false))
                if (file != folder)
                    names.add (file.getFileName());

            return names;
        }

        ScopedTempFolder temp;
        const juce::File folder { temp.getChildFile ("run") };
        UpdatePackage package;
    };
}

TEST (UpdateInstaller, UnpacksDeletesTheArchiveAndStartsTheInstaller)
{
    UpdateFolder update;
    const auto marker = update.temp.getChildFile ("installer-ran");
    update.writeArchive (makeZip ({ { "Setup", textBlock (installerScript (marker)) },
                                    { "data/readme.txt", textBlock ("hello") },
                                    { "docs\\notes.txt", textBlock ("notes") } }));

    EXPECT_TRUE (UpdateArchive::check (update.package.archive, "Setup").wasOk());
    EXPECT_TRUE (installUpdate (update.package));
    EXPECT_FALSE (update.package.archive.exists());
    EXPECT_EQ (update.folder.getChildFile ("data/readme.txt").loadFileAsString(), "hello");
    EXPECT_EQ (update.folder.getChildFile ("docs/notes.txt").loadFileAsString(), "notes");
    EXPECT_TRUE (waitForFile (marker));
}

TEST (UpdateInstaller, RefusesAnArchiveThatBreaksARuleBeforeUnpackingAnything)
{
    struct ArchiveCase
    {
        const char* name;
        std::vector<ZipEntryData> entries;
        juce::uint32 declaredSize;   // 0: as written; otherwise of the entries "a" and "b"
        const char* reason;
    };

    std::vector<ZipEntryData> tooMany { { "Setup", textBlock ("#!/bin/sh\n") } };

    for (int i = 0; i < UpdateArchive::maxEntries; ++i)
        tooMany.push_back ({ "f" + juce::String (i), {} });

    const ZipEntryData installer { "Setup", textBlock ("#!/bin/sh\n") };

    const ArchiveCase cases[] =
    {
        { "parent folder after a good entry", { installer, { "../escaped.txt", textBlock ("x") } }, 0, "\"../escaped.txt\" points outside its folder" },
        { "parent folder inside the path",    { installer, { "data/../../escaped.txt", textBlock ("x") } }, 0, "points outside its folder" },
        { "backslash parent folders",         { installer, { "..\\..\\escaped.txt", textBlock ("x") } }, 0, "points outside its folder" },
        { "absolute path",                    { installer, { "/tmp/corvana-escaped.txt", textBlock ("x") } }, 0, "points outside its folder" },
        { "absolute path with backslashes",   { installer, { "\\tmp\\corvana-escaped.txt", textBlock ("x") } }, 0, "points outside its folder" },
        { "drive letter",                     { installer, { "C:\\corvana-escaped.txt", textBlock ("x") } }, 0, "points outside its folder" },
        { "no entries",                       {}, 0, "the archive is not a ZIP file, or is empty" },
        { "no installer",                     { { "Other", textBlock ("x") } }, 0, "the archive lacks Setup" },
        { "installer only in a folder",       { { "bin/Setup", textBlock ("x") } }, 0, "the archive lacks Setup" },
        { "too many entries",                 tooMany, 0, "the archive has over 10000 entries" },
        { "more than 4 GiB declared",         { installer, { "a", textBlock ("x") }, { "b", textBlock ("x") } }, 0x80000001,
          "the archive unpacks to over 4 GiB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UpdateFolder update;
        auto zip = makeZip (c.entries);

        if (c.declaredSize != 0)
            for (const auto* name : { "a", "b" })
                declareSize (zip, name, c.declaredSize);

        update.writeArchive (zip);

        const auto result = UpdateArchive::check (update.package.archive, "Setup");
        EXPECT_TRUE (result.getErrorMessage().startsWith ("Not installed: ")) << result.getErrorMessage();
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();

        EXPECT_FALSE (installUpdate (update.package));
        EXPECT_EQ (update.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
        EXPECT_EQ (update.getFilesOutside().joinIntoString (", "), "");
        EXPECT_FALSE (juce::File ("/tmp/corvana-escaped.txt").exists());
    }
}

TEST (UpdateInstaller, RefusesASymbolicLinkEntry)
{
    UpdateFolder update;
    const auto link = update.temp.getChildFile ("link");
    ASSERT_TRUE (juce::File ("/etc/passwd").createSymbolicLink (link, true));

    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (textBlock ("#!/bin/sh\n")), 0, "Setup", juce::Time::getCurrentTime());
    builder.addFile (link, 0, "link");
    juce::MemoryOutputStream zip;
    builder.writeToStream (zip, nullptr);
    link.deleteFile();
    update.writeArchive (zip.getMemoryBlock());

    EXPECT_EQ (UpdateArchive::check (update.package.archive, "Setup").getErrorMessage(),
               "Not installed: \"link\" is a symbolic link.");
    EXPECT_FALSE (installUpdate (update.package));
    EXPECT_FALSE (update.folder.getChildFile ("link").exists());
    EXPECT_FALSE (update.folder.getChildFile ("Setup").exists());
}

TEST (UpdateInstaller, WritesNoEntryBeyondTheSizeItDeclares)
{
    // Passes the check by declaring 100 bytes, then inflates to far more.
    UpdateFolder update;
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (textBlock ("#!/bin/sh\n")), 0, "Setup", juce::Time::getCurrentTime());
    builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock (20 * 1024 * 1024, true)), 9, "zeros", juce::Time::getCurrentTime());
    juce::MemoryOutputStream zip;
    builder.writeToStream (zip, nullptr);
    auto data = zip.getMemoryBlock();
    declareSize (data, "zeros", 100);
    update.writeArchive (data);

    EXPECT_TRUE (UpdateArchive::check (update.package.archive, "Setup").wasOk());
    EXPECT_EQ (UpdateArchive::unpack (update.package.archive).getErrorMessage(),
               "Not installed: \"zeros\" is damaged or larger than it says.");
    EXPECT_LE (update.folder.getChildFile ("zeros").getSize(), 100);
}

TEST (UpdateInstaller, IgnoresMissingAndNonZipArchives)
{
    UpdateFolder update;
    EXPECT_FALSE (installUpdate (update.package));

    update.package.archive.replaceWithText ("<html>Not found</html>");
    EXPECT_FALSE (installUpdate (update.package));
    EXPECT_FALSE (update.folder.getChildFile ("Setup").exists());
}
