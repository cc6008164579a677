/*
 * Tags a WAV that already carries a bext chunk, an INFO list and an ID3 chunk holding an older
 * code. It then runs common command-line readers on the copy and checks that each prints the new
 * code or a field that was kept. Each reading is one command with the copy's path appended, plus
 * one piece of text its output must contain.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    String runTool (const StringArray& command)
    {
        ChildProcess process;

        // Only standard output is read. A tool that cannot start yields text naming it, which
        // fails the containment check with that reason printed.
        if (! process.start (command, ChildProcess::wantStdOut))
            return "(could not start " + command[0] + ")";

        const auto output = process.readAllProcessOutput();
        // The output is read first, and only then is the wait for the process capped at 60
        // seconds.
        process.waitForProcessToFinish (60000);
        return output;
    }

    struct Reading
    {
        StringArray command;   // the file's path is appended
        String expected;
    };

    void expectReadersFind (const File& file, const std::vector<Reading>& readings)
    {
        for (const auto& reading : readings)
        {
            auto command = reading.command;
            command.add (file.getFullPathName());
            const auto output = runTool (command);
            // The failure message shows the full command and everything it printed, so a missing
            // or changed tool is easy to tell apart from a wrong tag.
            EXPECT_TRUE (output.contains (reading.expected)) << command.joinIntoString (" ") << " printed:\n" << output;
        }
    }
}

TEST (TaggedCopyReaders, DebianToolsReadTheCodeInAllThreePlaces)
{
    ScopedTempFolder folder;
    const auto source = folder.getChildFile ("source.wav");
    const auto copy = folder.getChildFile ("copy.wav");

    TagLib::ID3v2::Tag tag;
    addTextFrame (tag, "TIT2", "Song");
    addTextFrame (tag, "TSRC", "USXYZ9900001");
    // This is 44100 frames of 16-bit stereo noise, one second. The old code USXYZ9900001 sits in
    // both INFO ISRC and ID3 TSRC, so every place must be replaced.
    writeWav (source, 2, 44100, 16, noise (44100 * 4),
              { bextChunk ("Mix A", "A=PCM,F=44100,W=16,M=stereo\r\n"),
                infoList ({ { "INAM", "Song" }, { "ISRC", "USXYZ9900001" } }),
                id3Chunk (tag, 3) });

    ASSERT_TRUE (writeTaggedCopy (source, copy, "GBABC2400001", UnreplacedCopy::keep).wasOk());

    // The title entries must survive the copy, and the coding history must gain a T= field after
    // the source's own line.
    expectReadersFind (copy, {
        { { "ffprobe", "-v", "error", "-show_entries", "format_tags=ISRC", "-of", "default=nw=1" }, "TAG:ISRC=GBABC2400001" },
        { { "exiftool", "-s", "-RIFF:Source" }, "Source                          : GBABC2400001" },
        { { "exiftool", "-s", "-RIFF:Title" }, "Title                           : Song" },
        { { "exiftool", "-u", "-b", "-Unknown_axml" }, "<dc:identifier>ISRC:GBABC2400001</dc:identifier>" },
        { { "exiftool", "-u", "-b", "-Unknown_axml" }, "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"" },
        { { "mutagen-inspect" }, "TSRC=GBABC2400001" },
        { { "mutagen-inspect" }, "TIT2=Song" },
        { { "mediainfo", "--Inform=General;%ISRC%" }, "GBABC2400001" },
        { { "sndfile-info", "--broadcast" }, "Coding history           : A=PCM,F=44100,W=16,M=stereo,T=Quorvex Corvana" },
        { { "sndfile-info", "--broadcast" }, "Description              : Mix A" },
    });
}
