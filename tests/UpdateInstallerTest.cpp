#include "tests/support/TestSupport.h"
#include "update/UpdateInstaller.h"

#include <gtest/gtest.h>

namespace
{
    /** Writes a ZIP whose entries have exactly the given stored names. */
    void writeZip (const juce::File& zip, const juce::StringPairArray& entries)
    {
        juce::ZipFile::Builder builder;

        for (const auto& name : entries.getAllKeys())
            builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock (entries[name].toRawUTF8(), (size_t) entries[name].getNumBytesAsUTF8()), true),
                              0, name, juce::Time::getCurrentTime());

        zip.deleteFile();
        juce::FileOutputStream out (zip);
        ASSERT_TRUE (out.openedOk());
        builder.writeToStream (out, nullptr);
    }

    bool waitForFile (const juce::File& file)
    {
        for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        return file.existsAsFile();
    }
}

TEST (UpdateInstaller, ExtractsDeletesTheArchiveAndStartsTheInstaller)
{
    ScopedTempFolder temp;
    const auto marker = temp.getChildFile ("installer-ran");
    const auto archive = temp.getChildFile ("Setup.zip");

    juce::StringPairArray entries;
    entries.set ("Setup", "#!/bin/sh\necho started > '" + marker.getFullPathName() + "'\n");
    entries.set ("data/readme.txt", "hello");
    writeZip (archive, entries);

    EXPECT_TRUE (installUpdate (archive, temp.get(), temp.getChildFile ("Setup")));
    EXPECT_FALSE (archive.exists());
    EXPECT_EQ (temp.getChildFile ("data/readme.txt").loadFileAsString(), "hello");
    EXPECT_TRUE (waitForFile (marker));
}

TEST (UpdateInstaller, InstallsNothingFromAnUnsafeOrBrokenArchive)
{
    struct ArchiveCase
    {
        const char* name;
        juce::StringArray entryNames;
    };

    const ArchiveCase cases[] =
    {
        { "parent folder after a good entry", { "Setup", "../escaped.txt" } },
        { "parent folder inside the path",    { "Setup", "data/../../escaped.txt" } },
        { "absolute path",                    { "Setup", "/tmp/corvana-escaped.txt" } },
        { "no entries",                       {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScopedTempFolder temp;
        const auto folder = temp.getChildFile ("updates");
        folder.createDirectory();
        const auto archive = folder.getChildFile ("Setup.zip");

        juce::StringPairArray entries;

        for (const auto& entryName : c.entryNames)
            entries.set (entryName, "#!/bin/sh\ntouch '" + temp.getChildFile ("installer-ran").getFullPathName() + "'\n");

        writeZip (archive, entries);

        EXPECT_FALSE (installUpdate (archive, folder, folder.getChildFile ("Setup")));
        EXPECT_TRUE (archive.existsAsFile());
        EXPECT_FALSE (folder.getChildFile ("Setup").exists());
        EXPECT_FALSE (temp.getChildFile ("escaped.txt").exists());
        EXPECT_FALSE (juce::File ("/tmp/corvana-escaped.txt").exists());
        EXPECT_FALSE (temp.getChildFile ("installer-ran").exists());
    }
}

TEST (UpdateInstaller, IgnoresMissingAndNonZipArchives)
{
    ScopedTempFolder temp;
    const auto archive = temp.getChildFile ("Setup.zip");

    EXPECT_FALSE (installUpdate (archive, temp.get(), temp.getChildFile ("Setup")));

    archive.replaceWithText ("<html>Not found</html>");
    EXPECT_FALSE (installUpdate (archive, temp.get(), temp.getChildFile ("Setup")));
    EXPECT_TRUE (archive.existsAsFile());
}
