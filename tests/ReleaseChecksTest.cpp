/*
 * Checks the rules a release's rows must meet before a save. checkRelease gives one problem text
 * per row, empty when the row may be saved, while existingDestinations and destinationsOutside
 * list destinations that are already on disk or lie outside the chosen folder. Each test either
 * builds rows with a helper or leaves them default apart from the fields it needs.
 */
#include "release/ReleaseChecks.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Builds a row from plain texts; an empty destination text gives a default File, which
    // checkRelease reports as having no destination, and a line of 0 stands for a row read without
    // line numbers.
    ReleaseRow row (const char* source, const char* code, const char* destination, int line = 0, const char* problem = "")
    {
        ReleaseRow r;
        r.source = File (source);
        r.code = code;
        r.destination = destination[0] != 0 ? File (destination) : File();
        r.lineNumber = line;
        r.problem = problem;
        return r;
    }
}

TEST (ReleaseChecks, EveryRowSaysWhyItCannotBeSaved)
{
    // What each row's problem contains; an empty text for a row that may be saved.
    struct Case { const char* what; std::vector<ReleaseRow> rows; std::vector<const char*> problems; };

    // Codes clash whatever their hyphens or letter case, and destinations clash once ".." is
    // resolved. Each clashing row names the first other row it clashes with, as "line N", or as
    // "row N" by position when there are no line numbers. A row that already has a problem takes
    // part in no clash. "GBABC24001" has ten characters where the valid codes here have twelve.
    const Case cases[] =
    {
        { "a release that may be saved",
          { row ("/in/a.wav", "GBABC2400001", "/out/a.wav", 1), row ("/in/b.wav", "GB-ABC-24-00002", "/out/b.wav", 2) },
          { "", "" } },
        { "a code given twice, however it is typed",
          { row ("/in/a.wav", "GBABC2400001", "/out/a.wav", 2), row ("/in/b.wav", "gb-abc-24-00001", "/out/b.wav", 3),
            row ("/in/c.wav", "GBABC2400003", "/out/c.wav", 4) },
          { "given to line 3 too", "given to line 2 too", "" } },
        { "a destination written twice, and rows without line numbers",
          { row ("/in/a.wav", "GBABC2400001", "/out/x.wav"), row ("/in/b.wav", "GBABC2400002", "/out/sub/../x.wav") },
          { "row 2 writes /out/x.wav too", "row 1 writes /out/x.wav too" } },
        { "a code given three times: each row names the first other one",
          { row ("/in/a.wav", "GBABC2400001", "/out/a.wav", 2), row ("/in/b.wav", "GBABC2400001", "/out/b.wav", 3),
            row ("/in/c.wav", "GBABC2400001", "/out/c.wav", 4) },
          { "given to line 3 too", "given to line 2 too", "given to line 2 too" } },
        { "the first other row is named, whichever clash it is",
          { row ("/in/a.wav", "GBABC2400001", "/out/a.wav", 2), row ("/in/b.wav", "GBABC2400002", "/out/a.wav", 3),
            row ("/in/c.wav", "GBABC2400001", "/out/c.wav", 4), row ("/in/d.wav", "GBABC2400001", "/out/a.wav", 5) },
          { "line 3 writes /out/a.wav too", "line 2 writes /out/a.wav too", "given to line 2 too", "given to line 2 too" } },
        { "a copy onto its own source",
          { row ("/in/a.wav", "GBABC2400001", "/in/a.wav") }, { "its own source" } },
        { "an invalid code, a row problem, no destination",
          { row ("/in/a.wav", "GBABC24001", "/out/a.wav"), row ("", "", "", 7, "track 2 has no ISRC"),
            row ("/in/c.wav", "GBABC2400003", "") },
          { "Invalid ISRC format", "track 2 has no ISRC", "no destination" } },
        { "a row with a problem clashes with none",
          { row ("/in/a.wav", "GBABC2400001", "/out/a.wav", 1, "the source or the destination is empty"),
            row ("/in/b.wav", "GBABC2400001", "/out/a.wav", 2) },
          { "the source or the destination is empty", "" } },
        { "no rows", {}, {} },
    };

    for (const auto& c : cases)
    {
        const auto problems = checkRelease (c.rows);
        ASSERT_EQ ((size_t) problems.size(), c.problems.size()) << c.what;

        for (size_t i = 0; i < c.problems.size(); ++i)
        {
            const String expected (c.problems[i]);
            const auto& problem = problems[(int) i];
            // An empty expectation demands an empty problem; any other is matched as a part of the
            // problem, so the wording around it may change.
            EXPECT_TRUE (expected.isEmpty() ? problem.isEmpty() : problem.contains (expected))
                << c.what << ", row " << i << ": " << problem;
        }
    }
}

TEST (ReleaseChecks, DestinationsAreComparedAsTheFileSystemDoes)
{
    // The two destinations differ only in letter case, so whether they clash follows the file
    // system's rule as File::areFileNamesCaseSensitive reports it.
    const auto problems = checkRelease ({ row ("/in/a.wav", "GBABC2400001", "/out/Take.wav"),
                                          row ("/in/b.wav", "GBABC2400002", "/out/TAKE.WAV") });

    // Windows' and macOS's file systems see one file in both names, Linux's two.
    EXPECT_EQ (problems[0].isNotEmpty(), ! File::areFileNamesCaseSensitive());
    EXPECT_EQ (problems[1].isNotEmpty(), ! File::areFileNamesCaseSensitive());
}

TEST (ReleaseChecks, ExistingDestinationsAreListedOnce)
{
    ScopedTempFolder folder;
    const auto existing = folder.getChildFile ("old.wav");
    existing.replaceWithText ("old");

    std::vector<ReleaseRow> rows (3);
    rows[0].destination = existing;
    rows[1].destination = folder.getChildFile ("new.wav");
    rows[2].destination = existing;

    // Rows 0 and 2 name the same existing file and row 1 a file that is not there, so that file is
    // listed once; the rows carry no source or code, which this check does not read.
    EXPECT_EQ (existingDestinations (rows), Array<File> { existing });
}

TEST (ReleaseChecks, DestinationsOutsideTheChosenFolderAreListed)
{
    ScopedTempFolder root;
    const auto folder = root.getChildFile ("delivery");
    folder.createDirectory();
    ASSERT_TRUE (root.getChildFile ("elsewhere").createDirectory());
    // The link inside the chosen folder leads to a sibling folder, so a destination through it
    // counts as outside although its path starts with the folder.
    ASSERT_TRUE (root.getChildFile ("elsewhere").createSymbolicLink (folder.getChildFile ("linked"), false));

    std::vector<ReleaseRow> rows (6);
    rows[0].destination = folder.getChildFile ("a.wav");
    rows[1].destination = folder.getChildFile ("sub/b.wav");
    rows[2].destination = root.getChildFile ("c.wav");
    rows[2].lineNumber = 4;
    rows[3].destination = folder.getChildFile ("linked/d.wav");
    rows[5].destination = File ("/e.wav");

    EXPECT_EQ (destinationsOutside (rows, folder),
               StringArray ("line 4: " + root.getChildFile ("c.wav").getFullPathName(),
                            "row 4: " + folder.getChildFile ("linked/d.wav").getFullPathName(),
                            String ("row 6: /e.wav")));
}
