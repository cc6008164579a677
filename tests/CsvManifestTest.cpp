/*
 * Checks how CsvManifest reads source, ISRC and destination rows from bytes or a file, and what
 * writeCsvManifest writes, by reading it back. A manifest with bad encoding, a NUL byte or no file
 * gets a whole-manifest problem; otherwise each record becomes a row with the line it starts on
 * and its own problem, so one bad row leaves the others readable. Relative paths resolve against
 * the given folder or the manifest's own, destinations must end in .wav, and "~" is never the home
 * folder. Written cells that a spreadsheet would run get a leading quote that reading removes.
 */
#include "release/CsvManifest.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Parses the text's raw bytes, with no conversion, as a manifest whose relative paths start
    // from folder.
    CsvManifest parseText (const std::string& text, const File& folder)
    {
        return CsvManifest::parse (MemoryBlock (text.data(), text.size()), folder);
    }
}

TEST (CsvManifest, RowsFieldsAndPaths)
{
    const File folder ("/deliveries/album");

    // For a bad row only its line and that it has a problem are checked; its fields are not.
    struct Expected { int line; const char* source; const char* isrc; const char* destination; bool bad; };
    struct Case { const char* what; std::string text; std::vector<Expected> rows; };

    const Case cases[] =
    {
        { "plain rows, relative and absolute paths",
          "a.wav,GBABC2400001,out/a.wav\n/masters/b.wav,gb-abc-24-00002,../b.wav\n",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/out/a.wav", false },
            { 2, "/masters/b.wav", "gb-abc-24-00002", "/deliveries/b.wav", false } } },
        { "header row, CRLF, no final line break",
          "source,isrc,destination\r\na.wav,GBABC2400001,x.wav",
          { { 2, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false } } },
        { "a row that only looks like the header is a row, whose destination is no .wav file",
          "Source,ISRC,Destination\n",
          { { 1, "", "", "", true } } },
        { "byte order mark before the header",
          "\xef\xbb\xbfsource,isrc,destination\na.wav,GBABC2400001,x.wav\n",
          { { 2, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false } } },
        { "quoted commas, doubled quotes, a line break inside quotes",
          "\"Take 1, final.wav\",GBABC2400001,\"say \"\"hi\"\".wav\"\n\"two\nlines.wav\",GBABC2400002,c.wav\nd.wav,GBABC2400003,e.wav\n",
          { { 1, "/deliveries/album/Take 1, final.wav", "GBABC2400001", "/deliveries/album/say \"hi\".wav", false },
            { 2, "/deliveries/album/two\nlines.wav", "GBABC2400002", "/deliveries/album/c.wav", false },
            { 4, "/deliveries/album/d.wav", "GBABC2400003", "/deliveries/album/e.wav", false } } },
        { "blank lines are skipped, spaces are kept",
          "\n a.wav ,GBABC2400001,x.wav\n\n",
          { { 2, "/deliveries/album/ a.wav ", "GBABC2400001", "/deliveries/album/x.wav", false } } },
        { "UTF-8 names",
          "Caf\xc3\xa9 \xe2\x80\x94 Take.wav,GBABC2400001,\xe6\x9b\xb2.wav\n",
          { { 1, "/deliveries/album/Caf\xc3\xa9 \xe2\x80\x94 Take.wav", "GBABC2400001", "/deliveries/album/\xe6\x9b\xb2.wav", false } } },
        { "wrong field counts and empty paths fail as rows, the others stay",
          "a.wav,GBABC2400001\nb.wav,GBABC2400002,c.wav,d.wav\n,GBABC2400003,e.wav\nf.wav,GBABC2400004,\ng.wav,,h.wav\n",
          { { 1, "", "", "", true }, { 2, "", "", "", true }, { 3, "", "", "", true }, { 4, "", "", "", true },
            { 5, "/deliveries/album/g.wav", "", "/deliveries/album/h.wav", false } } },
        { "an unclosed quote fails its row",
          "a.wav,GBABC2400001,x.wav\n\"b.wav,GBABC2400002,y.wav\n",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false }, { 2, "", "", "", true } } },
        { "a quote inside an unquoted field or after a closing quote fails its row, reading goes on",
          "a\"b.wav,GBABC2400001,x.wav\n\"c.wav\"d,GBABC2400002,y.wav\ne.wav,GBABC2400003,z.wav\n",
          { { 1, "", "", "", true }, { 2, "", "", "", true },
            { 3, "/deliveries/album/e.wav", "GBABC2400003", "/deliveries/album/z.wav", false } } },
        { "a bare CR ends a row too",
          "a.wav,GBABC2400001,x.wav\rb.wav,GBABC2400002,y.wav\n",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false },
            { 1, "/deliveries/album/b.wav", "GBABC2400002", "/deliveries/album/y.wav", false } } },
        { "after a bare CR on the last line, a lone field without a final line break is a row on that line",
          "a.wav,GBABC2400001,x.wav\rb.wav",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false }, { 1, "", "", "", true } } },
        { "a row after a bare CR starts on its line, also when a quoted field takes it onto the next",
          "a.wav,GBABC2400001,x.wav\r\"b\nc.wav\",GBABC2400002,y.wav\nd.wav,GBABC2400003,z.wav\n",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false },
            { 1, "/deliveries/album/b\nc.wav", "GBABC2400002", "/deliveries/album/y.wav", false },
            { 3, "/deliveries/album/d.wav", "GBABC2400003", "/deliveries/album/z.wav", false } } },
        { "an unclosed quote after a bare CR fails a row on that line",
          "a.wav,GBABC2400001,x.wav\r\"b.wav,GBABC2400002,y.wav",
          { { 1, "/deliveries/album/a.wav", "GBABC2400001", "/deliveries/album/x.wav", false }, { 1, "", "", "", true } } },
        { "a stray quote fails its row only: the row after a bare CR on its line is read",
          "a\"b.wav,GBABC2400001,x.wav\rc.wav,GBABC2400002,y.wav\n",
          { { 1, "", "", "", true }, { 1, "/deliveries/album/c.wav", "GBABC2400002", "/deliveries/album/y.wav", false } } },
        { "empty manifest", "", {} },
        { "header only", "source,isrc,destination\n", {} },
    };

    for (const auto& c : cases)
    {
        const auto manifest = parseText (c.text, folder);
        // None of these cases has a whole-manifest problem, only row problems.
        EXPECT_TRUE (manifest.problem.isEmpty()) << c.what;
        // ASSERT ends the test on a count mismatch, before either vector is indexed past its end.
        ASSERT_EQ (manifest.rows.size(), c.rows.size()) << c.what;

        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            const auto& row = manifest.rows[i];
            const auto& expected = c.rows[i];
            EXPECT_EQ (row.lineNumber, expected.line) << c.what << ", row " << i;
            // A row's problem text is what marks it bad; its fields are compared only when it has
            // none.
            EXPECT_EQ (row.problem.isNotEmpty(), expected.bad) << c.what << ", row " << i;

            if (! expected.bad)
            {
                EXPECT_EQ (row.source.getFullPathName(), String::fromUTF8 (expected.source)) << c.what << ", row " << i;
                EXPECT_EQ (row.code, expected.isrc) << c.what << ", row " << i;
                EXPECT_EQ (row.destination.getFullPathName(), String::fromUTF8 (expected.destination)) << c.what << ", row " << i;
            }
        }
    }
}

TEST (CsvManifest, WholeManifestProblems)
{
    const File folder ("/deliveries");
    EXPECT_TRUE (parseText ("caf\xe9.wav,GBABC2400001,x.wav\n", folder).problem.isNotEmpty());   // Latin-1, not UTF-8
    // The explicit length keeps the NUL byte and what follows it; without it the string would end
    // at the NUL.
    EXPECT_TRUE (parseText (std::string ("a.wav,GB\0,x.wav\n", 16), folder).problem.isNotEmpty());
    EXPECT_TRUE (CsvManifest::load (File ("/nonexistent/album.csv")).problem.isNotEmpty());
}

TEST (CsvManifest, LoadResolvesAgainstTheManifestsFolder)
{
    ScopedTempFolder folder;
    const auto manifestFile = folder.getChildFile ("sub/album.csv");
    manifestFile.getParentDirectory().createDirectory();
    manifestFile.replaceWithText ("source,isrc,destination\nin.wav,GBABC2400001,../out.wav\n");

    const auto manifest = CsvManifest::load (manifestFile);
    ASSERT_EQ (manifest.rows.size(), 1u);
    // Both paths resolve from sub, the folder holding the manifest, so ../out.wav lands in the
    // temporary folder itself.
    EXPECT_EQ (manifest.rows[0].source, folder.getChildFile ("sub/in.wav"));
    EXPECT_EQ (manifest.rows[0].destination, folder.getChildFile ("out.wav"));
}

TEST (CsvManifest, WrittenManifestsReadBackAsTheSameRows)
{
    ScopedTempFolder folder;
    const auto manifestFile = folder.getChildFile ("release/album.csv");
    manifestFile.getParentDirectory().createDirectory();
    const auto inside = [&] (const char* name) { return manifestFile.getParentDirectory().getChildFile (String::fromUTF8 (name)); };

    struct Case { const char* what; File source; const char* code; File destination; };

    // Commas, quotes and line breaks, a CRLF among them, must come back through quoting, and
    // spaces at either end must not be trimmed from names or codes.
    const Case cases[] =
    {
        { "plain names",                 inside ("a.wav"),                      "GBABC2400001",    inside ("out/a.wav") },
        { "commas",                      inside ("Take 1, final.wav"),          "GBABC2400002",    inside ("out/1, 2.wav") },
        { "quotes",                      inside ("say \"hi\".wav"),             "GB-ABC-24-00003", inside ("\"\".wav") },
        { "line breaks",                 inside ("two\nlines.wav"),             "gbabc2400004",    inside ("three\r\nlines.wav") },
        { "non-ASCII names",             inside ("Caf\xc3\xa9 \xe6\x9b\xb2 \xf0\x9f\x8e\xb5.wav"), "GBABC2400005", inside ("\xc3\xa9.wav") },
        { "spaces kept at both ends",    inside ("  spaced .wav "),             " GBABC2400006 ",  inside (" out / x.wav") },
        { "outside the folder: absolute", folder.getChildFile ("master.wav"),   "GBABC2400007",    File ("/elsewhere/b.wav") },
        { "an empty code",               inside ("c.wav"),                      "",                inside ("c-out.wav") },
    };

    std::vector<ReleaseRow> rows;

    for (const auto& c : cases)
    {
        ReleaseRow row;
        row.source = c.source;
        row.code = String::fromUTF8 (c.code);
        row.destination = c.destination;
        rows.push_back (row);
    }

    ASSERT_TRUE (writeCsvManifest (rows, manifestFile).wasOk());
    const auto manifest = CsvManifest::load (manifestFile);
    ASSERT_TRUE (manifest.problem.isEmpty()) << manifest.problem;
    ASSERT_EQ (manifest.rows.size(), rows.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = manifest.rows[i];
        EXPECT_TRUE (row.problem.isEmpty()) << cases[i].what << ": " << row.problem;
        EXPECT_EQ (row.source, rows[i].source) << cases[i].what;
        EXPECT_EQ (row.code, rows[i].code) << cases[i].what;
        EXPECT_EQ (row.destination, rows[i].destination) << cases[i].what;
    }

    // Relative where inside the manifest's folder, so that the folder can move as a whole.
    EXPECT_TRUE (manifestFile.loadFileAsString().startsWith ("source,isrc,destination\n\"a.wav\",\"GBABC2400001\",\"out/a.wav\"\n"));

    ReleaseRow noDestination;
    noDestination.source = inside ("a.wav");
    // A row with no destination makes the write fail; the load after it still finds every earlier
    // row, so the refused manifest did not replace the file.
    EXPECT_TRUE (writeCsvManifest ({ noDestination }, manifestFile).failed());
    EXPECT_EQ (CsvManifest::load (manifestFile).rows.size(), rows.size()) << "a refused manifest replaced the old one";
}

TEST (CsvManifest, DestinationsAreWavFilesAndNoTildeIsAHomeFolder)
{
    // HOME is a temporary folder of the test run: a "~" read as home would show there.
    const File folder ("/deliveries/album");
    struct Case { const char* source; const char* destination; const char* expectedSource; const char* expected; };

    // A destination must end in .wav, in any case of letters; a trailing space, a .bak after it or
    // a bare folder fails the row. "~" stays a literal name under the manifest's folder, while
    // ".." is resolved, staying at the root once there: four levels up from /deliveries/album
    // gives /a.wav.
    const Case cases[] =
    {
        { "a.wav",     "~/.ssh/authorized_keys", "",                          "the destination ~/.ssh/authorized_keys does not end in .wav" },
        { "a.wav",     "out/a.wav.bak",          "",                          "does not end in .wav" },
        { "a.wav",     "out/a.wav ",             "",                          "does not end in .wav" },
        { "a.wav",     "out/",                   "",                          "does not end in .wav" },
        { "a.wav",     "a",                      "",                          "does not end in .wav" },
        { "~/a.wav",   "~/out/a.wav",            "/deliveries/album/~/a.wav", "/deliveries/album/~/out/a.wav" },
        { "~a.wav",    "~a.WAV",                 "/deliveries/album/~a.wav",  "/deliveries/album/~a.WAV" },
        { "a.wav",     "/elsewhere/a.Wav",       "/deliveries/album/a.wav",   "/elsewhere/a.Wav" },
        { "a.wav",     "../../../../a.wav",      "/deliveries/album/a.wav",   "/a.wav" },
        { "/m/a.wav",  "sub/../b.wav",           "/m/a.wav",                  "/deliveries/album/b.wav" },
    };

    for (const auto& c : cases)
    {
        const auto text = std::string (c.source) + ",GBABC2400001," + c.destination + "\n";
        const auto manifest = parseText (text, folder);
        ASSERT_EQ (manifest.rows.size(), 1u) << text;
        const auto& row = manifest.rows[0];

        // An empty expected source marks a case that must fail; expected then holds part of the
        // row's message.
        if (String (c.expectedSource).isEmpty())
        {
            EXPECT_TRUE (row.problem.contains (c.expected)) << text << ": " << row.problem;
            // A failed row carries no destination at all.
            EXPECT_EQ (row.destination, File()) << text;
        }
        else
        {
            EXPECT_EQ (row.problem, "") << text;
            EXPECT_EQ (row.source.getFullPathName(), c.expectedSource) << text;
            EXPECT_EQ (row.destination.getFullPathName(), c.expected) << text;
        }
    }
}

TEST (CsvManifest, CellsASpreadsheetWouldRunAreMarkedAndReadBack)
{
    ScopedTempFolder folder;
    const auto manifestFile = folder.getChildFile ("album.csv");

    // Each cell is a row's code, its source's name and, with ".wav" after it, its destination's name.
    struct Case { const char* cell; const char* written; };

    // A cell starting with =, +, -, @, tab or CR gets one quote in front, and a cell of quotes
    // followed by one of those gets one more, so "''+x" is written "'''+x". Quotes before any
    // other character, or those characters later in a cell as in "x=1" or " =x", leave it as it
    // is. Reading drops exactly that quote, so "''=x" reads as "'=x" while "'x" stays "'x".
    const Case cases[] =
    {
        { "=SUM(A1)",            "'=SUM(A1)" },
        { "+1",                  "'+1" },
        { "-1",                  "'-1" },
        { "-",                   "'-" },
        { "@x",                  "'@x" },
        { "\tx",                 "'\tx" },
        { "\rx",                 "'\rx" },
        { "'=x",                 "''=x" },
        { "''+x",                "'''+x" },
        { "'\tx",                "''\tx" },
        { "'Round Midnight.wav", "'Round Midnight.wav" },
        { "'x",                  "'x" },
        { "''x",                 "''x" },
        { "x=1",                 "x=1" },
        { " =x",                 " =x" },
        { "plain",               "plain" },
    };

    std::vector<ReleaseRow> rows;
    std::string expectedText = "source,isrc,destination\n";

    for (const auto& c : cases)
    {
        ReleaseRow row;
        row.source = folder.getChildFile (c.cell);
        row.code = c.cell;
        row.destination = folder.getChildFile (String (c.cell) + ".wav");
        rows.push_back (row);

        // Every field is written in double quotes and each path as a bare name, since all sit in
        // the manifest's folder; the destination puts .wav after the marked cell.
        const auto written = "\"" + std::string (c.written) + "\"";
        expectedText += written + "," + written + ",\"" + c.written + ".wav\"\n";
    }

    ASSERT_TRUE (writeCsvManifest (rows, manifestFile).wasOk());
    MemoryBlock bytes;
    ASSERT_TRUE (manifestFile.loadFileAsData (bytes));
    // Compares the exact bytes, header and line ends included, not only what reads back.
    EXPECT_EQ (bytes.toString().toStdString(), expectedText);

    const auto manifest = CsvManifest::load (manifestFile);
    ASSERT_EQ (manifest.rows.size(), rows.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = manifest.rows[i];
        EXPECT_EQ (row.problem, "") << cases[i].written;
        EXPECT_EQ (row.code, rows[i].code) << cases[i].written;
        EXPECT_EQ (row.source, rows[i].source) << cases[i].written;
        EXPECT_EQ (row.destination, rows[i].destination) << cases[i].written;
    }
}
