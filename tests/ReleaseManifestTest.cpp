/*
 * Loads a CUE sheet whose FILE entries name paths of many shapes. It checks that each copy takes
 * only the entry's plain file name in the out folder, that names without a file part become row
 * problems, and that an entry above the sheet's folder is listed as outside.
 */
#include "release/ReleaseManifest.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (ReleaseManifest, ASheetsCopiesTakeTheirPlainNamesInTheOutFolder)
{
    ScopedTempFolder root;
    const auto folder = root.getChildFile ("album");
    const auto out = root.getChildFile ("out");
    folder.getChildFile ("sub").createDirectory();

    // The copy of each FILE in the out folder, or what its row's problem says.
    struct Case { const char* name; const char* copy; const char* problem; };

    // A backslash splits folders as a slash does, and ~ is no home folder: within a name it stays,
    // and as a folder part it is dropped with the rest of the path.
    const Case cases[] =
    {
        { "sub/x.wav",     "out/x.wav",     "" },
        { "sub/~t1.wav",   "out/~t1.wav",   "" },
        { "~t2.wav",       "out/~t2.wav",   "" },
        { "~/y.wav",       "out/y.wav",     "" },
        { "sub\\z.wav",    "out/z.wav",     "" },
        { "../w.wav",      "out/w.wav",     "" },
        { "sub/",          "",              "its name is empty" },
        { "sub/..",        "",              "names a folder" },
    };

    String text;

    for (int i = 0; i < (int) std::size (cases); ++i)
        text << "FILE \"" << cases[i].name << "\" WAVE\n  TRACK 0" << (i + 1) << " AUDIO\n    ISRC GBABC240000" << (i + 1)
             << "\n    INDEX 01 00:00:00\n";

    const auto cueFile = folder.getChildFile ("album.cue");
    cueFile.replaceWithText (text);
    const auto manifest = ReleaseManifest::load (cueFile, out);

    ASSERT_TRUE (manifest.problem.isEmpty()) << manifest.problem;
    ASSERT_EQ (manifest.rows.size(), std::size (cases));
    EXPECT_EQ (manifest.outsideFiles.size(), 1);
    EXPECT_TRUE (manifest.outsideFiles[0].startsWith ("line 21: FILE \"../w.wav\" lies outside")) << manifest.outsideFiles[0];

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto& row = manifest.rows[i];

        if (String (c.problem).isNotEmpty())
        {
            EXPECT_TRUE (row.problem.contains (c.problem)) << c.name << ": " << row.problem;
        }
        else
        {
            EXPECT_EQ (row.problem, "") << c.name;
            EXPECT_EQ (row.destination, root.getChildFile (c.copy)) << c.name << ": " << row.destination.getFullPathName();
        }
    }

    // Without a folder for the copies, a sheet's rows keep no destination; a CSV manifest lists no files outside.
    for (const auto& row : ReleaseManifest::load (cueFile, {}).rows)
        EXPECT_EQ (row.destination, File());

    const auto csv = folder.getChildFile ("album.csv");
    csv.replaceWithText ("../w.wav,GBABC2400001,../../elsewhere/w.wav\n");
    // Relative CSV paths with ".." are taken as they stand: the row has no problem and nothing is
    // listed as outside.
    const auto fromCsv = ReleaseManifest::load (csv, {});
    ASSERT_EQ (fromCsv.rows.size(), 1u);
    EXPECT_EQ (fromCsv.rows[0].problem, "");
    EXPECT_TRUE (fromCsv.outsideFiles.isEmpty());
}
