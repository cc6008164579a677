/*
 * Runs the command-line tool on temporary WAV fixtures to check the set and batch copy commands
 * end to end. The source carries one code in its axml chunk, its ID3 tag and its INFO list. Each
 * test inspects the written copy through the tool's own show command, the folder listing and the
 * raw bytes. A failure must leave the folder exactly as it was, and the last test requires the
 * windowed editor to write the same bytes as the tool.
 */
#include "tests/support/CliRun.h"
#include "tests/support/MainContentHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/IsrcCode.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    MemoryBlock taggedSource()
    {
        // The same old code appears in the axml chunk, the ID3 TSRC frame and the INFO ISRC entry,
        // so a copy must replace all three; the bext chunk supplies the coding history that set
        // extends.
        return riff ({ fmtChunk(), bextChunk ("Mix A", "A=PCM,F=44100"), axmlChunk ("ISRC:USXYZ9900009"), dataChunk(),
                       id3Chunk ({ { "TIT2", "Song" }, { "TSRC", "USXYZ9900009" } }, 3),
                       infoList ({ { "INAM", "Song" }, { "ISRC", "USXYZ9900009" } }) });
    }

    String contentsOf (const File& file)
    {
        MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // Hex text keeps byte-for-byte comparisons printable when they fail.
        return String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
    }

    StringArray namesIn (const File& folder)
    {
        StringArray names;

        // Lists files and folders alike without recursing, so a leftover temporary file or
        // directory shows up.
        for (const auto& entry : RangedDirectoryIterator (folder, false, "*", File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        // Sorting makes the listing independent of the order the directory returns; false makes
        // the sort case-sensitive.
        names.sort (false);
        return names;
    }
}

TEST (CopyCommands, SetWritesTheCodeInAllThreePlaces)
{
    ScopedTempFolder folder;
    const auto source = write (folder.getChildFile ("in.wav"), taggedSource());
    const auto sourceBytes = contentsOf (source);

    // The code is given in lower case with hyphens and must be stored normalised, as the show
    // output below expects.
    const auto run = runCli ({ "set", "gb-abc-24-00001", source.getFullPathName(), folder.getChildFile ("out.wav").getFullPathName() });
    EXPECT_EQ (run.status, 0);
    EXPECT_EQ (run.out + run.err, "");
    // The source bytes must be unchanged, proving that set writes only the destination.
    EXPECT_EQ (contentsOf (source), sourceBytes);

    const auto show = runCli ({ "show", "--json", folder.getChildFile ("out.wav").getFullPathName() });
    const auto codes = JSON::parse (show.out);
    EXPECT_EQ (codes["isrc"].toString(), "GBABC2400001");
    EXPECT_EQ (codes["info_isrc"].toString(), "GBABC2400001");
    EXPECT_EQ (codes["id3_tsrc"].toString(), "GBABC2400001");
    // The copy appends one entry to the source's coding history.
    EXPECT_EQ (codes["coding_history"].toString(), "A=PCM,F=44100,W=16,M=stereo,T=Quorvex Corvana");
    // Only the two named files may remain, so no temporary file is left beside them.
    EXPECT_EQ (namesIn (folder.get()), StringArray ("in.wav", "out.wav"));
}

TEST (CopyCommands, SetFailuresLeaveNoDestinationAndNoTemporaryFile)
{
    struct Case { const char* what; StringArray args; int status; const char* message; };

    ScopedTempFolder folder;
    // Builds full paths inside the temporary folder for the argument lists.
    const auto path = [&] (const char* name) { return folder.getChildFile (name).getFullPathName(); };
    write (folder.getChildFile ("in.wav"), taggedSource());
    write (folder.getChildFile ("x.wav"), MemoryBlock ("not a wav", 9));
    // A real WAV whose name ends in .bak, showing that the check is on the file name and not on
    // the contents.
    write (folder.getChildFile ("take.wav.bak"), taggedSource());
    folder.getChildFile ("old.wav").replaceWithText ("the old destination");
    // A directory named like a WAV file, which even --force must not write over.
    folder.getChildFile ("folder.wav").createDirectory();
    // Taken once; every case must leave the folder listing equal to this snapshot.
    const auto before = namesIn (folder.get());

    // A null message means only that some error text is printed. The missing argument is a usage
    // error and exits with 2, while the other failures exit with 1. Without --force, an existing
    // destination or the source itself as destination is refused.
    const Case cases[] =
    {
        { "invalid code",        { "set", "GBABC240000", path ("in.wav"), path ("new.wav") },   1, nullptr },
        { "not a WAV file",      { "set", "GBABC2400001", path ("x.wav"), path ("new.wav") },   1, "Error opening file: x.wav.\n" },
        { "missing source",      { "set", "GBABC2400001", path ("no.wav"), path ("new.wav") },  1, "Error opening file: no.wav.\n" },
        { "source not named .wav", { "set", "GBABC2400001", path ("take.wav.bak"), path ("new.wav") }, 1, "Not a .wav file name: take.wav.bak.\n" },
        { "existing destination", { "set", "GBABC2400001", path ("in.wav"), path ("old.wav") }, 1, nullptr },
        { "source as destination", { "set", "GBABC2400001", path ("in.wav"), path ("in.wav") }, 1, nullptr },
        { "folder as destination", { "set", "--force", "GBABC2400001", path ("in.wav"), path ("folder.wav") }, 1, nullptr },
        { "missing folder",      { "set", "GBABC2400001", path ("in.wav"), path ("none/new.wav") }, 1, nullptr },
        { "missing argument",    { "set", "GBABC2400001", path ("in.wav") },                    2, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto run = runCli (c.args);
        EXPECT_EQ (run.status, c.status) << c.what;
        EXPECT_EQ (run.out, "") << c.what;
        EXPECT_TRUE (run.err.isNotEmpty()) << c.what;

        if (c.message != nullptr)
        {
            EXPECT_EQ (run.err, c.message) << c.what;
        }

        EXPECT_EQ (namesIn (folder.get()), before) << c.what;
        // The existing destination must keep its text through every refused write.
        EXPECT_EQ (folder.getChildFile ("old.wav").loadFileAsString(), "the old destination") << c.what;
    }

    // The invalid-code row had no fixed message in the table; here its text is pinned to
    // IsrcTexts::invalidFormat plus a newline.
    EXPECT_EQ (runCli ({ "set", "GBABC240000", path ("in.wav"), path ("new.wav") }).err, IsrcTexts::invalidFormat + "\n");
}

TEST (CopyCommands, ForceReplacesTheDestinationAndTheSourceItself)
{
    ScopedTempFolder folder;
    const auto source = write (folder.getChildFile ("in.wav"), taggedSource());
    const auto old = folder.getChildFile ("old.wav");
    old.replaceWithText ("the old destination");

    // With --force, an existing file that is not a WAV is overwritten at the destination.
    EXPECT_EQ (runCli ({ "set", "--force", "GBABC2400001", source.getFullPathName(), old.getFullPathName() }).status, 0);
    // Plain show prints the path, a tab and the code.
    EXPECT_EQ (runCli ({ "show", old.getFullPathName() }).out, old.getFullPathName() + "\tGBABC2400001\n");

    // With --force the source may be its own destination; the listing afterwards shows it is
    // rewritten in place with no leftover file.
    EXPECT_EQ (runCli ({ "set", "--force", "GBABC2400002", source.getFullPathName(), source.getFullPathName() }).status, 0);
    EXPECT_EQ (runCli ({ "show", source.getFullPathName() }).out, source.getFullPathName() + "\tGBABC2400002\n");
    EXPECT_EQ (namesIn (folder.get()), StringArray ("in.wav", "old.wav"));
}

TEST (CopyCommands, BatchGoesOnAfterAFailingRow)
{
    ScopedTempFolder folder;
    write (folder.getChildFile ("a.wav"), taggedSource());
    write (folder.getChildFile ("b.wav"), wavWith ({}));
    folder.getChildFile ("out").createDirectory();
    const auto manifest = folder.getChildFile ("album.csv");
    manifest.replaceWithText ("source,isrc,destination\n"
                              "a.wav,GB-ABC-24-00001,out/a.wav\n"
                              "b.wav,GBABC24,out/b.wav\n"
                              "missing.wav,GBABC2400003,out/m.wav\n"
                              "b.wav,GBABC2400004,out/a.wav\n"
                              "\"b.wav\",gbabc2400005,\"out/b, tagged.wav\"\n");

    const auto run = runCli ({ "batch", manifest.getFullPathName() });
    const auto out = folder.getChildFile ("out");

    // A single failed row makes the exit status 1, yet the row failures go to standard output and
    // standard error stays empty.
    EXPECT_EQ (run.status, 1);
    EXPECT_EQ (run.err, "");
    EXPECT_EQ (run.out, "line 2: written " + out.getChildFile ("a.wav").getFullPathName() + "\n"
                        "line 3: failed: " + IsrcTexts::invalidFormat + "\n"
                        "line 4: failed: Error opening file: missing.wav.\n"
                        "line 5: failed: an earlier row already writes " + out.getChildFile ("a.wav").getFullPathName() + ".\n"
                        "line 6: written " + out.getChildFile ("b, tagged.wav").getFullPathName() + "\n"
                        "2 written, 3 failed\n");
    // Failed rows wrote nothing, not even for the duplicate claim on out/a.wav.
    EXPECT_EQ (namesIn (out), StringArray ("a.wav", "b, tagged.wav"));
    EXPECT_TRUE (runCli ({ "show", out.getChildFile ("a.wav").getFullPathName() }).out.endsWith ("\tGBABC2400001\n"));

    // Again: every destination exists now, so only --force writes them.
    manifest.replaceWithText ("a.wav,GBABC2400006,out/a.wav\n");
    EXPECT_EQ (runCli ({ "batch", manifest.getFullPathName() }).status, 1);
    const auto forced = runCli ({ "batch", "--force", manifest.getFullPathName() });
    EXPECT_EQ (forced.status, 0);
    EXPECT_TRUE (forced.out.endsWith ("1 written, 0 failed\n"));

    // A manifest that cannot be read is an error for the whole run, reported on standard error
    // with the tool's prefix rather than as a row failure.
    const auto unreadable = runCli ({ "batch", folder.getChildFile ("none.csv").getFullPathName() });
    EXPECT_EQ (unreadable.status, 1);
    EXPECT_TRUE (unreadable.err.startsWith ("corvana-cli: "));
}

TEST (CopyCommands, TheCliCopyIsByteIdenticalToTheWindowsCopy)
{
    ScopedTempFolder folder;
    const auto source = write (folder.getChildFile ("in.wav"), taggedSource());

    ASSERT_EQ (runCli ({ "set", "gb-abc-24-00001", source.getFullPathName(), folder.getChildFile ("cli.wav").getFullPathName() }).status, 0);

    MainContentHarness window;
    AppSettings::getInstance()->getUserSettings()->setValue ("bubbleshown", "1");
    // Setting the destination directly gives the save a target without any user choice.
    window.component->destination = folder.getChildFile ("window.wav");
    window.component->openFile (source);
    // The same un-normalised code as the command-line run, so both front ends must normalise it
    // alike.
    window.editor().setText ("gb-abc-24-00001", true);
    // Simulates a click on the save child; dynamic_cast yields null if that child is not a Button.
    window.component->buttonClicked (dynamic_cast<Button*> (&window.child (saveChild)));

    EXPECT_TRUE (window.component->errorMessages.isEmpty()) << window.component->errorMessages.joinIntoString ("; ");
    ASSERT_TRUE (folder.getChildFile ("window.wav").existsAsFile());
    // Equal hex dumps show both front ends write identical bytes, coding history included.
    EXPECT_EQ (contentsOf (folder.getChildFile ("cli.wav")), contentsOf (folder.getChildFile ("window.wav")));
}
