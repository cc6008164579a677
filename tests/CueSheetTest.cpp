#include "release/CueSheet.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    CueSheet parseText (const std::string& text)
    {
        return CueSheet::parse (MemoryBlock (text.data(), text.size()), File ("/deliveries/album"));
    }

    /** A sheet with one FILE per TRACK, each with its ISRC line (none where the code is empty). */
    std::string perTrackSheet (const std::vector<std::pair<std::string, std::string>>& filesAndCodes, const std::string& lineEnd = "\n")
    {
        std::string text = "REM GENRE Pop" + lineEnd + "PERFORMER \"The Band\"" + lineEnd + "TITLE \"Album\"" + lineEnd;
        int number = 0;

        for (const auto& [file, code] : filesAndCodes)
        {
            text += "FILE " + file + " WAVE" + lineEnd + "  TRACK 0" + std::to_string (++number) + " AUDIO" + lineEnd
                  + "    TITLE \"Song\"" + lineEnd;

            if (! code.empty())
                text += "    ISRC " + code + lineEnd;

            text += "    INDEX 01 00:00:00" + lineEnd;
        }

        return text;
    }
}

TEST (CueSheet, TracksWithTheirFilesAndCodes)
{
    struct Expected { int line; const char* source; const char* code; bool bad; };
    struct Case { const char* what; std::string text; std::vector<Expected> rows; };

    const Case cases[] =
    {
        { "a file of its own per track",
          perTrackSheet ({ { "\"01 Intro.wav\"", "GBABC2400001" }, { "\"02 Song.wav\"", "GBABC2400002" } }),
          { { 5, "/deliveries/album/01 Intro.wav", "GBABC2400001", false },
            { 10, "/deliveries/album/02 Song.wav", "GBABC2400002", false } } },
        { "UTF-8 names",
          perTrackSheet ({ { "\"Caf\xc3\xa9 \xe6\x9b\xb2 \xf0\x9f\x8e\xb5.wav\"", "GBABC2400001" } }),
          { { 5, "/deliveries/album/Caf\xc3\xa9 \xe6\x9b\xb2 \xf0\x9f\x8e\xb5.wav", "GBABC2400001", false } } },
        { "CRLF line ends and a byte order mark",
          "\xef\xbb\xbf" + perTrackSheet ({ { "\"a b.wav\"", "GBABC2400001" }, { "c.wav", "GBABC2400002" } }, "\r\n"),
          { { 5, "/deliveries/album/a b.wav", "GBABC2400001", false }, { 10, "/deliveries/album/c.wav", "GBABC2400002", false } } },
        { "relative folders, also with Windows' backslashes, and a name without quotes",
          perTrackSheet ({ { "\"disc 1/01.wav\"", "GBABC2400001" }, { "\"disc 1\\02.wav\"", "GBABC2400002" },
                           { "../masters/03.wav", "GBABC2400003" } }),
          { { 5, "/deliveries/album/disc 1/01.wav", "GBABC2400001", false },
            { 10, "/deliveries/album/disc 1/02.wav", "GBABC2400002", false },
            { 15, "/deliveries/masters/03.wav", "GBABC2400003", false } } },
        { "a code in quotes, with hyphens, in lower case",
          perTrackSheet ({ { "a.wav", "\"GBABC2400001\"" }, { "b.wav", "gb-abc-24-00002" } }),
          { { 5, "/deliveries/album/a.wav", "GBABC2400001", false }, { 10, "/deliveries/album/b.wav", "gb-abc-24-00002", false } } },
        { "a missing ISRC and an invalid one fail their rows, the others stay",
          perTrackSheet ({ { "a.wav", "" }, { "b.wav", "GBABC24001" }, { "c.wav", "GBABC2400003" } }),
          { { 5, "", "", true }, { 9, "", "", true }, { 14, "/deliveries/album/c.wav", "GBABC2400003", false } } },
        { "a file type other than WAVE keeps its name, which a save refuses",
          "FILE \"01.mp3\" MP3\n  TRACK 01 AUDIO\n    ISRC GBABC2400001\n    INDEX 01 00:00:00\n",
          { { 2, "/deliveries/album/01.mp3", "GBABC2400001", false } } },
    };

    for (const auto& c : cases)
    {
        const auto sheet = parseText (c.text);
        EXPECT_TRUE (sheet.problem.isEmpty()) << c.what << ": " << sheet.problem;
        ASSERT_EQ (sheet.rows.size(), c.rows.size()) << c.what;

        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            const auto& row = sheet.rows[i];
            const auto& expected = c.rows[i];
            EXPECT_EQ (row.lineNumber, expected.line) << c.what << ", row " << i;
            EXPECT_EQ (row.problem.isNotEmpty(), expected.bad) << c.what << ", row " << i;
            EXPECT_EQ (row.destination, File()) << c.what << ", row " << i;

            if (! expected.bad)
            {
                EXPECT_EQ (row.source.getFullPathName(), String::fromUTF8 (expected.source)) << c.what << ", row " << i;
                EXPECT_EQ (row.code, expected.code) << c.what << ", row " << i;
            }
        }
    }
}

TEST (CueSheet, SheetsRefusedWithTheirReason)
{
    struct Case { const char* what; std::string text; const char* reason; };

    const Case cases[] =
    {
        { "one image file for several tracks",
          "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    ISRC GBABC2400001\n    INDEX 01 00:00:00\n"
          "  TRACK 02 AUDIO\n    ISRC GBABC2400002\n    INDEX 01 03:12:40\n",
          "one image file, album.wav, for several tracks" },
        { "garbage text", "Dear all,\nplease find the masters attached.\n", "lists no tracks" },
        { "binary garbage", std::string ("\x01\x02TRACK\xff\xfe", 9), "not UTF-8" },
        { "TRACK lines libcue cannot parse", "FILE \"a.wav\" WAVE\nTRACK one AUDIO\nTRACK\n", "do not follow the CUE format" },
        { "no tracks", "PERFORMER \"The Band\"\nFILE \"a.wav\" WAVE\n", "lists no tracks" },
        { "empty", "", "lists no tracks" },
    };

    for (const auto& c : cases)
    {
        const auto sheet = parseText (c.text);
        EXPECT_TRUE (sheet.problem.contains (c.reason)) << c.what << ": " << sheet.problem;
        EXPECT_TRUE (sheet.rows.empty()) << c.what;
    }

    EXPECT_TRUE (CueSheet::load (File ("/nonexistent/album.cue")).problem.isNotEmpty());
}

TEST (CueSheet, LoadResolvesAgainstTheSheetsFolder)
{
    ScopedTempFolder folder;
    const auto cueFile = folder.getChildFile ("sub/album.cue");
    cueFile.getParentDirectory().createDirectory();
    cueFile.replaceWithText (perTrackSheet ({ { "\"in.wav\"", "GBABC2400001" } }));

    const auto sheet = CueSheet::load (cueFile);
    ASSERT_EQ (sheet.rows.size(), 1u);
    EXPECT_EQ (sheet.rows[0].source, folder.getChildFile ("sub/in.wav"));
}
