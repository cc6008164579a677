/*
 * Runs the command-line "show" command through runCli and checks its exit status, standard error
 * and standard output. WAV fixtures are built chunk by chunk in a temporary folder.
 * writeThreeCodes puts a different code in each of the axml, INFO and ID3 places, so the tests can
 * tell which one the plain tab-separated output prints. The same file shows that the JSON output
 * carries all three codes and the bext coding history. Further tests cover files that cannot be
 * shown, relative paths, and how toJsonString escapes text.
 */
#include "cli/JsonText.h"
#include "common/ApplicationInfo.h"
#include "tests/support/CliRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** A file whose three places carry three different codes. */
    File writeThreeCodes (const File& file)
    {
        // The data chunk sits between axml and the tag chunks. The bext coding history has two
        // lines joined by CR LF, and the JSON test expects it back with that line break intact.
        return write (file, riff ({ fmtChunk(),
                                    bextChunk ("Mix A", "A=PCM,F=44100,W=16,M=stereo,T=Recorder\r\nA=PCM,F=48000"),
                                    axmlChunk ("ISRC:GB-AAA-24-00001"),
                                    dataChunk(),
                                    id3Chunk ({ { "TIT2", "Song" }, { "TSRC", "FRCCC2400003" } }),
                                    infoList ({ { "INAM", "Song" }, { "ISRC", "USBBB2400002" } }) }));
    }
}

// The plain output prints only the axml code. A file whose only code is in an INFO ISRC entry
// prints an empty field, just like a file with no code at all.
TEST (ShowCommand, PrintsTheCodeTheWindowShows)
{
    ScopedTempFolder folder;
    const auto three = writeThreeCodes (folder.getChildFile ("three.wav"));
    write (folder.getChildFile ("none.wav"), wavWith ({}));
    // The upper-case extension is still taken as a WAV file name.
    write (folder.getChildFile ("info only.WAV"), wavWith ({ infoList ({ { "ISRC", "USBBB2400002" } }) }));

    const auto run = runCli ({ "show", three.getFullPathName(),
                               folder.getChildFile ("none.wav").getFullPathName(),
                               folder.getChildFile ("info only.WAV").getFullPathName() });

    EXPECT_EQ (run.status, 0);
    EXPECT_EQ (run.err, "");
    EXPECT_EQ (run.out, three.getFullPathName() + "\tGB-AAA-24-00001\n"
                      + folder.getChildFile ("none.wav").getFullPathName() + "\t\n"
                      + folder.getChildFile ("info only.WAV").getFullPathName() + "\t\n");
}

TEST (ShowCommand, JsonCarriesAllThreePlacesAndTheCodingHistory)
{
    ScopedTempFolder folder;
    const auto three = writeThreeCodes (folder.getChildFile ("three.wav"));
    const auto none = write (folder.getChildFile ("none.wav"), wavWith ({}));

    const auto run = runCli ({ "show", "--json", three.getFullPathName(), none.getFullPathName() });
    EXPECT_EQ (run.status, 0);

    // trimEnd drops the final newline, so fromLines gives exactly one entry per file and no
    // trailing empty line.
    const auto lines = StringArray::fromLines (run.out.trimEnd());
    ASSERT_EQ (lines.size(), 2);

    // The key order is checked by position in the raw text, because looking keys up in the parsed
    // object says nothing about their order.
    EXPECT_TRUE (lines[0].startsWith ("{\"file\": ")) << lines[0];   // the keys in the documented order
    EXPECT_LT (lines[0].indexOf ("\"isrc\""), lines[0].indexOf ("\"info_isrc\""));
    EXPECT_LT (lines[0].indexOf ("\"info_isrc\""), lines[0].indexOf ("\"id3_tsrc\""));
    EXPECT_LT (lines[0].indexOf ("\"id3_tsrc\""), lines[0].indexOf ("\"coding_history\""));

    const auto first = JSON::parse (lines[0]);
    EXPECT_EQ (first["file"].toString(), three.getFullPathName());
    EXPECT_EQ (first["isrc"].toString(), "GB-AAA-24-00001");
    EXPECT_EQ (first["info_isrc"].toString(), "USBBB2400002");
    EXPECT_EQ (first["id3_tsrc"].toString(), "FRCCC2400003");
    EXPECT_EQ (first["coding_history"].toString(), "A=PCM,F=44100,W=16,M=stereo,T=Recorder\r\nA=PCM,F=48000");

    const auto second = JSON::parse (lines[1]);
    EXPECT_EQ (second["file"].toString(), none.getFullPathName());

    // Each key is present even for a file without metadata, with an empty string as its value.
    for (const auto* key : { "isrc", "info_isrc", "id3_tsrc", "coding_history" })
    {
        EXPECT_TRUE (second.hasProperty (key)) << key;
        EXPECT_EQ (second[key].toString(), "") << key;
    }

    // A sound file has nothing to warn of, and says so with an empty list.
    ASSERT_TRUE (second["warnings"].isArray());
    EXPECT_EQ (second["warnings"].size(), 0);
}

// Each failure writes one line to standard error, naming the file's name rather than its full
// path, in argument order. A name not ending in .wav is refused with its own message. The good
// file still produces its one output line, and the exit status becomes 1.
TEST (ShowCommand, FilesThatCannotBeOpenedAreNamedAndTheOthersStillShown)
{
    ScopedTempFolder folder;
    const auto good = write (folder.getChildFile ("good.wav"), wavWith ({ axmlChunk ("ISRC:GBABC2400001") }));
    const auto notWav = write (folder.getChildFile ("x.wav"), MemoryBlock ("not a wav file", 14));
    const auto bak = write (folder.getChildFile ("y.wav.bak"), wavWith ({}));

    for (const auto* json : { "", "--json" })
    {
        StringArray args { "show", notWav.getFullPathName(), good.getFullPathName(), bak.getFullPathName(),
                           folder.getChildFile ("missing.wav").getFullPathName() };

        // An empty flag string means plain mode; otherwise "--json" goes right after "show".
        if (*json != 0)
            args.insert (1, json);

        const auto run = runCli (args);

        EXPECT_EQ (run.status, 1) << json;
        EXPECT_EQ (run.err, "Error opening file: x.wav.\nNot a .wav file name: y.wav.bak.\nError opening file: missing.wav.\n") << json;
        EXPECT_EQ (StringArray::fromLines (run.out.trimEnd()).size(), 1) << json;
        EXPECT_TRUE (run.out.contains ("GBABC2400001")) << json;
    }
}

// The working directory is restored before the checks, so nothing after runCli depends on it.
TEST (ShowCommand, RelativePathsAreShownAsGiven)
{
    ScopedTempFolder folder;
    write (folder.getChildFile ("take.wav"), wavWith ({ axmlChunk ("ISRC:GBABC2400001") }));

    const auto previous = File::getCurrentWorkingDirectory();
    folder.get().setAsCurrentWorkingDirectory();
    const auto run = runCli ({ "show", "take.wav" });
    previous.setAsCurrentWorkingDirectory();

    EXPECT_EQ (run.out, "take.wav\tGBABC2400001\n");
}

// The texts cover quotes, backslashes, control characters, and two-, three- and four-byte UTF-8.
// Wrapping the encoded string in brackets hands the parser an array whose first element must equal
// the input.
TEST (ShowCommand, JsonStringsSurviveAnyText)
{
    const char* texts[] = { "", "plain", "quote \" backslash \\ slash /", "tab\there\r\nline", "bell \a nul-free \x1f end",
                            "Caf\xc3\xa9 \xe2\x80\x94 \xe6\x9b\xb2 \xf0\x9f\x8e\xb5", "\x7f" };

    for (const auto* utf8 : texts)
    {
        const auto text = String::fromUTF8 (utf8);
        const auto json = toJsonString (text);
        EXPECT_EQ (JSON::parse ("[" + json + "]")[0].toString(), text) << json;

        for (auto p = json.getCharPointer(); ! p.isEmpty(); ++p)
            EXPECT_GE ((int) *p, 0x20) << json;   // no raw control characters in the line
    }

    EXPECT_EQ (toJsonString ("a\ab"), "\"a\\u0007b\"");
}
