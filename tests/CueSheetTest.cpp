/*
 * Tests for CueSheet::parse and CueSheet::load. Each case builds CUE text and parses it, then
 * checks one of two outcomes. Either the rows are right (the TRACK line, the resolved source path,
 * the code and whether the row failed), or a sheet-wide problem refuses the whole sheet and leaves
 * no rows. numberedSheet and perTrackSheet generate the texts, so the sheet line numbers the cases
 * expect follow from their fixed layouts. The load tests write real sheets into a
 * ScopedTempFolder, so that names resolve against the sheet's own folder and through real symbolic
 * links.
 */
#include "common/CanonicalPath.h"
#include "release/CueSheet.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    CueSheet parseText (const std::string& text)
    {
        // Names resolve against /deliveries/album, which need not exist. Every expected source
        // path in the parse cases is built on that folder.
        return CueSheet::parse (MemoryBlock (text.data(), text.size()), File ("/deliveries/album"));
    }

    /** A sheet of count tracks, each with a file of its own and a code of its own. */
    std::string numberedSheet (int count)
    {
        // Each track takes exactly four lines: FILE, TRACK, ISRC and INDEX. Track i's TRACK line
        // is therefore 4 * (i - 1) + 2, which TheLimitsThemselvesAreRead relies on.
        std::string text;

        for (int i = 1; i <= count; ++i)
        {
            // Two digits up to 99, so 7 gives "07" and 42 gives "42". The 100th track gives "100",
            // which the limit case needs.
            const auto number = (i < 10 ? "0" : "") + std::to_string (i);
            // The code is "GBABC24" followed by i padded to five digits, so i = 7 gives
            // GBABC2400007. Every track thus carries a distinct valid code.
            text += "FILE \"" + number + ".wav\" WAVE\n  TRACK " + number + " AUDIO\n    ISRC GBABC24"
                  + std::string (5 - std::to_string (i).size(), '0') + std::to_string (i) + "\n    INDEX 01 00:00:00\n";
        }

        return text;
    }

    /** A sheet with one FILE per TRACK, each with its ISRC line (none where the code is empty). */
    std::string perTrackSheet (const std::vector<std::pair<std::string, std::string>>& filesAndCodes, const std::string& lineEnd = "\n")
    {
        std::string text = "REM GENRE Pop" + lineEnd + "PERFORMER \"The Band\"" + lineEnd + "TITLE \"Album\"" + lineEnd;
        // Pre-incremented and written after a literal "0", so the tracks read 01, 02 and so on.
        int number = 0;

        for (const auto& [file, code] : filesAndCodes)
        {
            // The name goes in exactly as given, so callers add the quotes themselves. Passing a
            // bare name tests libcue's unquoted form.
            text += "FILE " + file + " WAVE" + lineEnd + "  TRACK 0" + std::to_string (++number) + " AUDIO" + lineEnd
                  + "    TITLE \"Song\"" + lineEnd;

            // An empty code leaves out the ISRC line, which makes that track's row fail. It also
            // moves every later TRACK line up by one.
            if (! code.empty())
                text += "    ISRC " + code + lineEnd;

            text += "    INDEX 01 00:00:00" + lineEnd;
        }

        return text;
    }
}

TEST (CueSheet, TracksWithTheirFilesAndCodes)
{
    // line is the row's lineNumber, the sheet line of its TRACK. source and code are compared only
    // when bad is false.
    struct Expected { int line; const char* source; const char* code; bool bad; };
    // outside is how many entries outsideFiles should hold, one for each name that resolves out of
    // the sheet's folder.
    struct Case { const char* what; std::string text; std::vector<Expected> rows; int outside = 0; };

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
        { "relative folders, also with Windows' backslashes, and a name without quotes outside the folder",
          perTrackSheet ({ { "\"disc 1/01.wav\"", "GBABC2400001" }, { "\"disc 1\\02.wav\"", "GBABC2400002" },
                           { "../masters/03.wav", "GBABC2400003" } }),
          { { 5, "/deliveries/album/disc 1/01.wav", "GBABC2400001", false },
            { 10, "/deliveries/album/disc 1/02.wav", "GBABC2400002", false },
            { 15, "/deliveries/masters/03.wav", "GBABC2400003", false } },
          1 },
        { "track numbers without a leading zero",
          "FILE a.wav WAVE\nTRACK 1 AUDIO\nISRC GBABC2400001\nINDEX 01 00:00:00\nFILE b.wav WAVE\nTRACK 2 AUDIO\nISRC GBABC2400002\n",
          { { 2, "/deliveries/album/a.wav", "GBABC2400001", false }, { 6, "/deliveries/album/b.wav", "GBABC2400002", false } } },
        { "a file that leaves the previous track's gap in its own file",
          "FILE a.wav WAVE\nTRACK 01 AUDIO\nISRC GBABC2400001\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nISRC GBABC2400002\n"
          "INDEX 00 03:00:00\nFILE b.wav WAVE\nINDEX 01 00:00:00\n",
          { { 2, "/deliveries/album/a.wav", "GBABC2400001", false }, { 5, "/deliveries/album/b.wav", "GBABC2400002", false } } },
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
        // Every case here parses without a sheet-wide problem; only individual rows may fail.
        EXPECT_TRUE (sheet.problem.isEmpty()) << c.what << ": " << sheet.problem;
        EXPECT_EQ (sheet.outsideFiles.size(), c.outside) << c.what << ": " << sheet.outsideFiles.joinIntoString ("; ");
        // An ASSERT inside the loop ends the whole test, so a wrong row count skips the remaining
        // cases.
        ASSERT_EQ (sheet.rows.size(), c.rows.size()) << c.what;

        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            const auto& row = sheet.rows[i];
            const auto& expected = c.rows[i];
            EXPECT_EQ (row.lineNumber, expected.line) << c.what << ", row " << i;
            EXPECT_EQ (row.problem.isNotEmpty(), expected.bad) << c.what << ", row " << i;
            // Parsing never sets a destination; every row must leave it as the default File.
            EXPECT_EQ (row.destination, File()) << c.what << ", row " << i;

            if (! expected.bad)
            {
                // The expected path is built with fromUTF8, so the case with multibyte names
                // compares as text rather than as bytes read in another encoding.
                EXPECT_EQ (row.source.getFullPathName(), String::fromUTF8 (expected.source)) << c.what << ", row " << i;
                // The code is kept as written apart from its quotes. The quoted code loses its
                // quotes, and the hyphenated lower-case one is expected unchanged.
                EXPECT_EQ (row.code, expected.code) << c.what << ", row " << i;
            }
        }
    }
}

TEST (CueSheet, SheetsRefusedWithTheirReason)
{
    // reason only has to appear somewhere in sheet.problem, so each case names just the
    // distinctive part of the message.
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
        // libcue keeps 99 tracks and reads the 100th into the 99th: its code would go to another file.
        { "100 tracks", numberedSheet (100), "the CUE sheet lists 100 tracks; a CUE sheet holds at most 99" },
        { "a TRACK line inside a quoted title that spans lines",
          "FILE a.wav WAVE\nTRACK 01 AUDIO\nTITLE \"Intro\nTRACK 02 AUDIO\n\"\nISRC GBABC2400001\n",
          "the CUE sheet has 2 TRACK lines but reads as 1 track" },
        { "a track number that skips one",
          "FILE a.wav WAVE\nTRACK 01 AUDIO\nISRC GBABC2400001\nINDEX 01 00:00:00\nFILE b.wav WAVE\nTRACK 03 AUDIO\nISRC GBABC2400002\n",
          "line 6: TRACK 03 is the sheet's track 2" },
        // libcue gives b.wav to track 01, whose INDEX 01 has not come, and a.wav to track 02 again.
        { "FILE lines between tracks without INDEX lines",
          "FILE a.wav WAVE\nTRACK 01 AUDIO\nISRC GBABC2400001\nFILE b.wav WAVE\nTRACK 02 AUDIO\nISRC GBABC2400002\n",
          "line 5: TRACK 02 would be read with a.wav, another track's FILE" },
        { "tracks that do not start at 01",
          "FILE a.wav WAVE\nTRACK 02 AUDIO\nISRC GBABC2400001\n", "line 2: TRACK 02 is the sheet's track 1" },
        { "a line of 1001 bytes", "REM COMMENT \"" + std::string (987, 'x') + "\"\n" + perTrackSheet ({ { "a.wav", "GBABC2400001" } }),
          "line 1 is 1001 bytes long; a CUE sheet's lines hold at most 1000" },
        // libcue cuts such a name at 1022 bytes, and the cut name would be the file read.
        { "a FILE name of 1030 bytes", perTrackSheet ({ { "\"" + std::string (1026, 'n') + ".wav\"", "GBABC2400001" } }),
          "line 4 is 1042 bytes long" },
    };

    for (const auto& c : cases)
    {
        const auto sheet = parseText (c.text);
        EXPECT_TRUE (sheet.problem.contains (c.reason)) << c.what << ": " << sheet.problem;
        // A refused sheet yields no rows at all, not even failed ones.
        EXPECT_TRUE (sheet.rows.empty()) << c.what;
    }

    // Loading a file that does not exist reports a problem on the sheet rather than failing
    // silently.
    EXPECT_TRUE (CueSheet::load (File ("/nonexistent/album.cue")).problem.isNotEmpty());
}

TEST (CueSheet, LoadResolvesAgainstTheSheetsFolder)
{
    ScopedTempFolder folder;
    // The sheet sits in a subfolder, so the expected source shows names resolving against that
    // subfolder and not against the temporary root.
    const auto cueFile = folder.getChildFile ("sub/album.cue");
    cueFile.getParentDirectory().createDirectory();
    cueFile.replaceWithText (perTrackSheet ({ { "\"in.wav\"", "GBABC2400001" } }));

    const auto sheet = CueSheet::load (cueFile);
    ASSERT_EQ (sheet.rows.size(), 1u);
    EXPECT_EQ (sheet.rows[0].source, folder.getChildFile ("sub/in.wav"));
}

TEST (CueSheet, TheLimitsThemselvesAreRead)
{
    // 99 tracks, each row with its own TRACK line and code.
    const auto sheet = parseText (numberedSheet (99));
    ASSERT_TRUE (sheet.problem.isEmpty()) << sheet.problem;
    ASSERT_EQ (sheet.rows.size(), 99u);
    // Row 98 is track 99, whose TRACK line is 98 * 4 + 2 = 394 under numberedSheet's four-line
    // layout.
    EXPECT_EQ (sheet.rows[98].lineNumber, 98 * 4 + 2);
    EXPECT_EQ (sheet.rows[98].code, "GBABC2400099");
    EXPECT_EQ (sheet.rows[98].source.getFileName(), "99.wav");

    // A line of 1000 bytes, CR not counted, and a FILE name as long as such a line allows, read whole.
    const auto longName = std::string (980, 'n') + ".wav";
    // 13 + 986 + 1 = 1000 bytes before the CR LF, exactly the limit, because the CR is not
    // counted.
    const auto text = "REM COMMENT \"" + std::string (986, 'x') + "\"\r\n"
                    + perTrackSheet ({ { "\"" + longName + "\"", "GBABC2400001" } }, "\r\n");
    const auto longLines = parseText (text);
    ASSERT_TRUE (longLines.problem.isEmpty()) << longLines.problem;
    ASSERT_EQ (longLines.rows.size(), 1u);
    // The whole name coming back shows it was not cut, unlike the 1022-byte cut that the refused
    // case guards against.
    EXPECT_EQ (longLines.rows[0].source.getFileName(), String (longName));
}

TEST (CueSheet, FileNamesStayInsideTheSheetsFolder)
{
    ScopedTempFolder root;
    const auto folder = root.getChildFile ("album");
    const auto elsewhere = root.getChildFile ("elsewhere");
    folder.getChildFile ("sub").createDirectory();
    elsewhere.createDirectory();
    elsewhere.getChildFile ("x.wav").replaceWithText ("not the release's");
    // JUCE creates the link at the argument and points it at this file. So album/leads-out.wav
    // leads to elsewhere/x.wav, and album/linked leads to the whole elsewhere folder.
    ASSERT_TRUE (elsewhere.getChildFile ("x.wav").createSymbolicLink (folder.getChildFile ("leads-out.wav"), false));
    ASSERT_TRUE (elsewhere.createSymbolicLink (folder.getChildFile ("linked"), false));
    // The real file's absolute path, used as a FILE name, must resolve to itself and count as
    // outside.
    const auto absolute = elsewhere.getChildFile ("x.wav").getFullPathName().toStdString();

    // Each name as the FILE of a track of one sheet; the source relative to the root, and either the
    // place it leads to outside the folder or what its row's problem says.
    struct Case { std::string name; const char* source; const char* outsideAt; const char* problem; };

    // "~" is not expanded to a home folder, and a backslash is read as a separator. For a link,
    // source stays the link's own path while outsideAt is its target. The last three names fail
    // only their own rows.
    const Case cases[] =
    {
        { "\"sub/~t1.wav\"",      "album/sub/~t1.wav",        "",              "" },
        { "~t2.wav",               "album/~t2.wav",            "",              "" },
        { "\"~/.ssh/x.wav\"",     "album/~/.ssh/x.wav",       "",              "" },
        { "\"sub\\b.wav\"",      "album/sub/b.wav",          "",              "" },
        { "\"../x.wav\"",         "x.wav",                    "x.wav",         "" },
        { "\"sub/../../y.wav\"",  "y.wav",                    "y.wav",         "" },
        { "\"" + absolute + "\"", "elsewhere/x.wav",          "elsewhere/x.wav", "" },
        { "\"leads-out.wav\"",    "album/leads-out.wav",      "elsewhere/x.wav", "" },
        { "\"linked/z.wav\"",     "album/linked/z.wav",       "elsewhere/z.wav", "" },
        { "\"sub/\"",             "",                         "",              "its name is empty" },
        { "\"sub/..\"",           "",                         "",              "its name is \"..\", which names a folder" },
        { "\".\"",                "",                         "",              "its name is \".\", which names a folder" },
    };

    std::string text;
    int number = 0;

    for (const auto& c : cases)
    {
        ++number;
        text += "FILE " + c.name + " WAVE\n  TRACK " + (number < 10 ? "0" : "") + std::to_string (number) + " AUDIO\n"
              + "    ISRC GBABC24000" + (number < 10 ? "0" : "") + std::to_string (number) + "\n    INDEX 01 00:00:00\n";
    }

    const auto cueFile = folder.getChildFile ("album.cue");
    cueFile.replaceWithText (text);
    const auto sheet = CueSheet::load (cueFile);
    // Failing rows do not refuse the sheet; all twelve rows must still be present.
    ASSERT_TRUE (sheet.problem.isEmpty()) << sheet.problem;
    ASSERT_EQ (sheet.rows.size(), std::size (cases));
    StringArray outside;

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto& row = sheet.rows[i];
        const auto fileLine = "line " + String ((int) i * 4 + 1) + ": FILE \"";

        if (String (c.problem).isNotEmpty())
        {
            // For the folder-like and empty names, only the row's problem is checked; source and
            // outside entries are skipped.
            EXPECT_TRUE (row.problem.contains (c.problem)) << c.name << ": " << row.problem;
            continue;
        }

        EXPECT_EQ (row.problem, "") << c.name;
        // The source is the lexically resolved path, not the link's target, so leads-out.wav stays
        // album/leads-out.wav.
        EXPECT_EQ (row.source, root.getChildFile (c.source)) << c.name << ": " << row.source.getFullPathName();

        if (String (c.outsideAt).isNotEmpty())
            outside.add (fileLine + String (c.name).unquoted() + "\" lies outside the CUE sheet's folder: "
                         + findCanonicalFile (root.getChildFile (c.outsideAt)).getFullPathName());
    }

    // Comparing the joined lists also checks the order and number of outside entries, and that
    // names inside the folder add none.
    EXPECT_EQ (sheet.outsideFiles.joinIntoString ("\n"), outside.joinIntoString ("\n"));
}
