/*
 * Tests VerifiedUpdateArchive::verify, unpackInto and UpdateArchive's path helpers on ZIP archives
 * built in memory. A package from makePackage either gets a hand-set key and signature, to show
 * that only a statement signed for this offer's version, file name and exact bytes, naming a
 * version newer than the running one, is accepted, or is signed properly through verifySigned, so
 * that only the archive's own rules can refuse it. verify fills its optional out-parameter only
 * when it succeeds, and unpackInto is called on that value. declareSize edits central-directory
 * records so that an archive misstates entry sizes.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/UpdateArchiveFixtures.h"
#include "update/UpdateArchive.h"
#include "update/UpdateStatement.h"
#include "update/VerifiedUpdateArchive.h"

#include <gtest/gtest.h>

namespace
{
    /** Sets the size that the central directory declares for the named entry. */
    void declareSize (juce::MemoryBlock& zip, const juce::String& name, juce::uint32 size)
    {
        // Scans every byte offset rather than walking the directory, so each matching record is
        // patched. 46 is the fixed length of a central-directory file header before its name.
        auto* bytes = static_cast<juce::uint8*> (zip.getData());

        for (size_t i = 0; i + 46 <= zip.getSize(); ++i)
        {
            // The record's name length is a little-endian 16-bit field at offset 28. It is read at
            // each offset but used only once the signature below matches.
            const auto nameLength = (size_t) juce::ByteOrder::littleEndianShort (bytes + i + 28);

            // 0x02014b50 is the central-directory file header signature. The loop then writes size
            // little-endian into offset 24, the uncompressed-size field, and leaves the local
            // header and the compressed data as they were.
            if (juce::ByteOrder::littleEndianInt (bytes + i) == 0x02014b50 && i + 46 + nameLength <= zip.getSize()
                && juce::String::fromUTF8 ((const char*) bytes + i + 46, (int) nameLength) == name)
                for (int b = 0; b < 4; ++b)
                    bytes[i + 24 + (size_t) b] = (juce::uint8) (size >> (8 * b));
        }
    }

    /** An offer of version 1.0.5.0 to version 1.0.4.0, not yet signed. */
    UpdatePackage makePackage()
    {
        // The offered version is one step above the running version, so the version check alone
        // never refuses this package. No key or signature is set here.
        UpdatePackage package;
        package.version = "1.0.5.0";
        package.fileName = "Setup";
        package.installerName = "Setup";
        package.runningVersion = "1.0.4.0";
        return package;
    }

    juce::Result verify (const juce::MemoryBlock& zip, const UpdatePackage& package, std::optional<VerifiedUpdateArchive>& verified)
    {
        // A thin wrapper that keeps calls in the tests short. The result's message is empty on
        // success.
        return VerifiedUpdateArchive::verify (zip, package, verified);
    }

    /** The archive offered as makePackage and signed for it by its maker: only its rules are left to check. */
    juce::Result verifySigned (const juce::MemoryBlock& zip, std::optional<VerifiedUpdateArchive>& verified)
    {
        auto package = makePackage();
        // A fresh TestSigningKey signs this offer for the exact bytes of zip. The unpacking tests
        // assert wasOk afterwards, which shows such a package passes every check except the
        // archive's rules.
        signPackage (package, TestSigningKey(), zip);
        return verify (zip, package, verified);
    }

    // A non-empty top-level entry named exactly like makePackage's installerName. Most rule cases
    // include it, so that a different rule is the one that refuses them.
    const ZipEntryData installer { "Setup", textBlock ("#!/bin/sh\n") };
}

TEST (VerifiedUpdateArchive, TakesOnlyANewerVersionSignedForThisOffer)
{
    // The maker's public key goes into the package only in the rows where withKey is true.
    const TestSigningKey maker;
    const auto zip = makeZip ({ installer });
    auto changed = zip;
    // Flips the lowest bit of the last byte, so changed differs from zip in one byte only, and a
    // statement signed for changed must not cover zip.
    static_cast<char*> (changed.getData())[changed.getSize() - 1] ^= 1;

    // Signs the statement built from a version, a file name and some bytes, as the archive's maker
    // would.
    const auto statementFor = [&] (const char* version, const char* fileName, const juce::MemoryBlock& bytes)
    {
        return maker.sign (textBlock (makeUpdateStatement (version, fileName, bytes)));
    };

    const juce::String notSigned ("The update is not signed by Quorvex; it was not installed.");

    struct SignatureCase
    {
        const char* name;
        const char* offeredVersion;   // the feed's version, which the statement must cover
        juce::String signature;
        bool withKey;
        juce::String failure;         // empty: accepted
    };

    // The rows show the order of checks: a missing key is reported even when the package is
    // unsigned, a bad signature is reported even for an older version (last row), and the version
    // is compared only once the signature covers the offer. Signing the raw archive rather than
    // its statement is refused, and white space around the signed version and file name is allowed
    // because makeUpdateStatement trims it.
    const SignatureCase cases[] =
    {
        { "signed for this offer",           "9.9.9.9", statementFor ("9.9.9.9", "x64/Setup", zip), true, {} },
        { "written around with white space", "9.9.9.9", statementFor (" 9.9.9.9\n", "\tx64/Setup ", zip), true, {} },
        { "signed for version 1.0.3.0",      "9.9.9.9", statementFor ("1.0.3.0", "x64/Setup", zip), true, notSigned },
        { "signed for another file name",    "9.9.9.9", statementFor ("9.9.9.9", "x64/Other", zip), true, notSigned },
        { "signed for other bytes",          "9.9.9.9", statementFor ("9.9.9.9", "x64/Setup", changed), true, notSigned },
        { "the archive's bytes signed",      "9.9.9.9", maker.sign (zip), true, notSigned },
        { "no signature",                    "9.9.9.9", {}, true, notSigned },
        { "a build without a key",           "9.9.9.9", statementFor ("9.9.9.9", "x64/Setup", zip), false,
          "This build has no update key; the update was not installed." },
        { "unsigned, in a build without a key", "9.9.9.9", {}, false,
          "This build has no update key; the update was not installed." },
        // 1.0.10.0 reads as 10100, more than 1.1.0.0's 1100, so it is offered; part by part it is older.
        { "an older version, signed for it", "1.0.10.0", statementFor ("1.0.10.0", "x64/Setup", zip), true,
          "Not installed: version 1.0.10.0 is not newer than 1.1.0.0." },
        { "the running version, signed for it", "1.1.0.0", statementFor ("1.1.0.0", "x64/Setup", zip), true,
          "Not installed: version 1.1.0.0 is not newer than 1.1.0.0." },
        { "an older version, signed for a newer one", "1.0.10.0", statementFor ("9.9.9.9", "x64/Setup", zip), true, notSigned },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto package = makePackage();
        package.version = c.offeredVersion;
        package.fileName = "x64/Setup";
        package.runningVersion = "1.1.0.0";
        package.publicKey = c.withKey ? maker.getPublicKey() : juce::String();
        package.signature = c.signature;

        std::optional<VerifiedUpdateArchive> verified;
        const auto result = verify (zip, package, verified);

        // The out-parameter is filled exactly when the message is empty.
        EXPECT_EQ (verified.has_value(), c.failure.isEmpty());
        EXPECT_EQ (result.getErrorMessage(), c.failure);
    }
}

TEST (VerifiedUpdateArchive, RefusesAnArchiveThatBreaksARule)
{
    struct ArchiveCase
    {
        const char* name;
        std::vector<ZipEntryData> entries;
        juce::uint32 declaredSize;   // 0: as written; otherwise of the entries "a" and "b"
        const char* reason;
    };

    // The installer plus UpdateArchive::maxEntries empty entries, one entry more than the limit.
    // The installer is included so that no other rule refuses the archive first.
    std::vector<ZipEntryData> tooMany { installer };

    for (int i = 0; i < UpdateArchive::maxEntries; ++i)
        tooMany.push_back ({ "f" + juce::String (i), {} });

    // One byte of content, so these entries are never refused as empty.
    const auto x = textBlock ("x");

    // Reasons are matched with contains, so most rows give only the tail of the message.
    // Duplicates are found after names are normalised: "./Setup" matches "Setup", and "data\.\a",
    // "Data/A" and "data//a" all become "data/a", so letter case is ignored. Device names are
    // refused in any case and with any extension. In the last row, two entries each declare
    // 0x80000001 bytes, 4294967298 in total, which is over 4294967296 even though each size fits
    // in 32 bits.
    const ArchiveCase cases[] =
    {
        { "parent folder after a good entry", { installer, { "../escaped.txt", x } }, 0, "\"../escaped.txt\" points outside its folder" },
        { "parent folder inside the path",    { installer, { "data/../../escaped.txt", x } }, 0, "points outside its folder" },
        { "backslash parent folders",         { installer, { "..\\..\\escaped.txt", x } }, 0, "points outside its folder" },
        { "absolute path",                    { installer, { "/tmp/corvana-escaped.txt", x } }, 0, "points outside its folder" },
        { "absolute path with backslashes",   { installer, { "\\tmp\\corvana-escaped.txt", x } }, 0, "points outside its folder" },
        { "drive letter",                     { installer, { "C:\\corvana-escaped.txt", x } }, 0, "points outside its folder" },
        { "no entries",                       {}, 0, "the archive is not a ZIP file, or is empty" },
        { "no installer",                     { { "Other", x } }, 0, "the archive lacks Setup" },
        { "installer only in a folder",       { { "bin/Setup", x } }, 0, "the archive lacks Setup" },
        { "empty installer",                  { { "Setup", {} } }, 0, "the entry Setup is empty" },
        { "installer only a folder",          { { "Setup/", {} }, { "Setup/run", x } }, 0, "the entry Setup is empty" },
        { "installer twice",                  { installer, { "Setup", x } }, 0, "two entries name the file \"Setup\"" },
        { "installer again after ./",         { installer, { "./Setup", x } }, 0, "two entries name the file \"Setup\"" },
        { "a file again with backslashes",    { installer, { "data/a", x }, { "data\\.\\a", x } }, 0, "two entries name the file \"data/a\"" },
        { "a file again in other letters",    { installer, { "Data/A", x }, { "data//a", x } }, 0, "two entries name the file \"data/a\"" },
        { "line break in a name",             { installer, { "readme\n.txt", x } }, 0, "an entry's name holds a control character" },
        { "escape in a name",                 { installer, { "read\x1b[8mme", x } }, 0, "an entry's name holds a control character" },
        { "home folder",                      { installer, { "~/x", x } }, 0, "\"~/x\" has a part that holds a character other than" },
        { "home folder with backslashes",     { installer, { "~\\escaped.txt", x } }, 0, "has a part that holds a character other than" },
        { "a user's home folder",             { installer, { "~root/escaped.txt", x } }, 0, "has a part that holds a character other than" },
        { "short name",                       { installer, { "SETUP~1.EXE", x } }, 0, "\"SETUP~1.EXE\" has a part that holds a character other than" },
        { "alternate data stream",            { installer, { "Setup.exe::$DATA", x } }, 0, "has a part that holds a character other than" },
        { "stream after a folder",            { installer, { "data:x/a", x } }, 0, "has a part that holds a character other than" },
        { "Unicode case variant",             { installer, { juce::String::fromUTF8 ("\xc5\xbf" "etup"), x } }, 0, "has a part that holds a character other than" },
        { "Unicode in a folder",              { installer, { juce::String::fromUTF8 ("d\xc3\xa4ta/a"), x } }, 0, "has a part that holds a character other than" },
        { "right-to-left override",           { installer, { juce::String::fromUTF8 ("a\xe2\x80\xae" "exe.txt"), x } }, 0, "has a part that holds a character other than" },
        { "dots only",                        { installer, { ".../a", x } }, 0, "\".../a\" has a part that starts with \".\"" },
        { "hidden file",                      { installer, { "data/.profile", x } }, 0, "has a part that starts with \".\"" },
        { "trailing dot",                     { installer, { "Setup.exe.", x } }, 0, "\"Setup.exe.\" has a part that ends with \".\"" },
        { "trailing dot on a folder",         { installer, { "data./a", x } }, 0, "has a part that ends with \".\"" },
        { "trailing space",                   { installer, { "Setup.exe ", x } }, 0, "\"Setup.exe \" has a part that ends with a space" },
        { "device",                           { installer, { "CON", x } }, 0, "\"CON\" has a part that is the Windows device CON" },
        { "device in a folder",               { installer, { "x/NUL.txt", x } }, 0, "has a part that is the Windows device NUL" },
        { "device in lower case",             { installer, { "nul.txt", x } }, 0, "is the Windows device NUL" },
        { "device with two extensions",       { installer, { "Con.tar.gz", x } }, 0, "is the Windows device CON" },
        { "device with a space",              { installer, { "aux .txt", x } }, 0, "is the Windows device AUX" },
        { "device as a folder",               { installer, { "prn/a", x } }, 0, "is the Windows device PRN" },
        { "serial port",                      { installer, { "com1", x } }, 0, "is the Windows device COM1" },
        { "serial port zero",                 { installer, { "COM0.log", x } }, 0, "is the Windows device COM0" },
        { "printer port",                     { installer, { "data/LPT9.txt", x } }, 0, "is the Windows device LPT9" },
        { "superscript port",                 { installer, { juce::String::fromUTF8 ("COM\xc2\xb9"), x } }, 0, "has a part that holds a character other than" },
        { "too many entries",                 tooMany, 0, "the archive has over 10000 entries" },
        { "more than 4 GiB declared",         { installer, { "a", x }, { "b", x } }, 0x80000001, "the archive unpacks to over 4 GiB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto zip = makeZip (c.entries);

        // Only the entries "a" and "b" are patched. In rows without those names, declareSize finds
        // nothing to change.
        if (c.declaredSize != 0)
            for (const auto* name : { "a", "b" })
                declareSize (zip, name, c.declaredSize);

        std::optional<VerifiedUpdateArchive> verified;
        // The signature matches this archive, so any refusal comes from the archive's rules.
        const auto result = verifySigned (zip, verified);
        EXPECT_FALSE (verified.has_value());
        // Every refusal by a rule starts with the same prefix, as the exact messages in the other
        // tests also show.
        EXPECT_TRUE (result.getErrorMessage().startsWith ("Not installed: ")) << result.getErrorMessage();
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
    }
}

TEST (VerifiedUpdateArchive, UnpacksFilesAndFoldersUnderTheirNames)
{
    // The temporary folder is the unpack target for this test only.
    ScopedTempFolder temp;
    std::optional<VerifiedUpdateArchive> verified;
    // Names close to the refused ones that must still pass: "./Setup" counts as the installer, a
    // backslash is a folder separator, spaces, underscores and inner dots are allowed, and NULL,
    // CONSOLE, COM10 and LPT with no digit are not device names.
    const std::vector<ZipEntryData> entries
    {
        { "./Setup", textBlock ("#!/bin/sh\n") },
        { "data/", {} },
        { "data/readme.txt", textBlock ("hello") },
        { "docs\\notes.txt", textBlock ("notes") },
        { "docs/read me.txt", textBlock ("spaced") },
        { "Setup-1.0_x64.exe", textBlock ("versioned") },
        { "a..b", textBlock ("inner dots") },
        { "NULL", textBlock ("longer than a device") },
        { "CONSOLE.txt", textBlock ("starts like a device") },
        { "COM10.log", textBlock ("past the ports") },
        { "lib/LPT.dll", textBlock ("no port number") },
    };

    // ASSERT, because the lines below dereference verified.
    ASSERT_TRUE (verifySigned (makeZip (entries), verified).wasOk());
    EXPECT_TRUE (verified->unpackInto (temp.get()).wasOk());

    for (const auto& [name, data] : entries)
    {
        juce::ZipFile::ZipEntry entry;
        entry.filename = name;
        // getEntryPath normalises a raw name the same way unpacking does: "./Setup" becomes
        // "Setup" and "docs\notes.txt" becomes "docs/notes.txt", as the last two checks confirm,
        // while folder entries keep their trailing slash.
        const auto path = UpdateArchive::getEntryPath (entry);

        // A trailing slash marks a folder entry, which must exist as a directory rather than as a
        // file.
        if (path.endsWithChar ('/'))
        {
            EXPECT_TRUE (temp.getChildFile (path).isDirectory()) << name;
        }
        else
        {
            EXPECT_EQ (temp.getChildFile (path).loadFileAsString(), data.toString()) << name;
        }
    }

    EXPECT_TRUE (temp.getChildFile ("Setup").existsAsFile());
    EXPECT_TRUE (temp.getChildFile ("docs/notes.txt").existsAsFile());
}

TEST (VerifiedUpdateArchive, PutsEveryTargetInsideItsFolderWhateverTheRulesLetThrough)
{
    ScopedTempFolder temp;
    // Every expected target below is built from this folder's full path.
    const auto folder = temp.get();

    struct TargetCase
    {
        const char* entryPath;
        const char* target;   // nullptr: outside the folder, refused
    };

    // getEntryTarget only keeps the result inside the folder; it applies none of the naming rules,
    // so "~" and "~/x" resolve to plain names in the folder. Any ".." is refused, even
    // "data/../Setup", which would end inside the folder, and "data/..", which resolves to the
    // folder itself. An empty path is also refused, and "data/" loses its trailing slash.
    const TargetCase cases[] =
    {
        { "Setup",             "Setup" },
        { "data/readme.txt",   "data/readme.txt" },
        { "data/",             "data" },
        { "~/x",               "~/x" },
        { "~",                 "~" },
        { "..",                nullptr },
        { "data/..",           nullptr },
        { "data/../Setup",     nullptr },
        { "../x",              nullptr },
        { "data/../../x",      nullptr },
        { "",                  nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entryPath);
        const auto target = UpdateArchive::getEntryTarget (folder, c.entryPath);

        if (c.target == nullptr)
        {
            // A refused path yields a default-constructed File, not a path outside the folder.
            EXPECT_EQ (target, juce::File());
        }
        else
        {
            // Compared as full path strings, so each target must equal the folder plus "/" plus
            // the expected relative path.
            EXPECT_EQ (target.getFullPathName(), folder.getFullPathName() + "/" + c.target);
        }
    }
}

TEST (VerifiedUpdateArchive, RefusesASymbolicLinkEntry)
{
    ScopedTempFolder temp;
    const auto link = temp.getChildFile ("link");
    // ASSERT, because without a real link on disk the archive would not hold a link entry and the
    // check below would mean nothing.
    ASSERT_TRUE (juce::File ("/etc/passwd").createSymbolicLink (link, true));

    juce::ZipFile::Builder builder;
    // In juce::ZipFile::Builder::addEntry the 0 is the compression level, and the builder takes
    // ownership of the stream it is given.
    builder.addEntry (new juce::MemoryInputStream (textBlock ("#!/bin/sh\n")), 0, "Setup", juce::Time::getCurrentTime());
    // The link file itself is added, so the entry takes whatever the builder records for a
    // symbolic link. verify must recognise it and refuse it with the exact message below.
    builder.addFile (link, 0, "link");
    juce::MemoryOutputStream zip;
    builder.writeToStream (zip, nullptr);

    std::optional<VerifiedUpdateArchive> verified;
    EXPECT_EQ (verifySigned (zip.getMemoryBlock(), verified).getErrorMessage(),
               "Not installed: \"link\" is a symbolic link.");
    EXPECT_FALSE (verified.has_value());
}

TEST (VerifiedUpdateArchive, WritesNoEntryBeyondTheSizeItDeclares)
{
    // Passes the check by declaring 100 bytes, then inflates to far more.
    ScopedTempFolder temp;
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (textBlock ("#!/bin/sh\n")), 0, "Setup", juce::Time::getCurrentTime());
    // 20 MiB of zeros at compression level 9 compresses to a small stream, while the real inflated
    // size is far above the size patched in below.
    builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock (20 * 1024 * 1024, true)), 9, "zeros", juce::Time::getCurrentTime());
    juce::MemoryOutputStream zip;
    builder.writeToStream (zip, nullptr);
    auto data = zip.getMemoryBlock();
    // Only the central directory is changed, so the compressed data still inflates to the full 20
    // MiB.
    declareSize (data, "zeros", 100);

    std::optional<VerifiedUpdateArchive> verified;
    // verify judges sizes by what the archive declares, so a 100-byte claim passes and the
    // overflow can only show up while unpacking.
    ASSERT_TRUE (verifySigned (data, verified).wasOk());
    // unpackInto must stop as soon as the data goes past the declared size, and must name the
    // entry in its message.
    EXPECT_EQ (verified->unpackInto (temp.get()).getErrorMessage(),
               "Not installed: \"zeros\" is damaged or larger than it says.");
    // At most the declared 100 bytes may reach the disk. A missing file has size 0, so the check
    // also passes if nothing was written.
    EXPECT_LE (temp.getChildFile ("zeros").getSize(), 100);
}
