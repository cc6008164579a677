/*
 * Checks how chosen files and folders become a release: isRelease tells whether a set of paths can
 * open as one, and open turns it into rows or a problem text. WAV files and folders combine, with
 * a folder giving only its own WAV files, while a CSV manifest or a CUE sheet must open alone.
 */
#include "release/ReleaseOpening.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** A folder of masters (two WAV names, a text file, a sub-folder) beside a manifest and sheets. */
    struct ReleaseOpeningTest  : public ::testing::Test
    {
        // The masters folder mixes extension cases, a text file and a WAV one folder down; the
        // CSV's paths are relative to its own folder, and the CUE sheet names one file for two
        // tracks.
        void SetUp() override
        {
            masters.getChildFile ("sub").createDirectory();
            for (const auto* name : { "01.wav", "02.WAV", "notes.txt", "sub/03.wav" })
                masters.getChildFile (name).replaceWithText ("x");

            folder.getChildFile ("album.csv").replaceWithText ("source,isrc,destination\n"
                                                               "masters/01.wav,GBABC2400001,out/01.wav\n");
            folder.getChildFile ("image.cue").replaceWithText ("FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                               "  TRACK 02 AUDIO\n    INDEX 01 03:12:40\n");
        }

        // Sorts the rows' source names so the checks do not depend on the order in which open
        // yields rows.
        static StringArray sources (const ReleaseOpening& opening)
        {
            StringArray names;
            for (const auto& row : opening.rows)
                names.add (row.source.getFileName());
            names.sort (true);
            return names;
        }

        ScopedTempFolder folder;
        File masters { folder.getChildFile ("masters") };
    };
}

TEST_F (ReleaseOpeningTest, WhatMakesARelease)
{
    // One WAV file is not a release but two are; a folder or a document is one too, even the image
    // sheet that open later refuses.
    EXPECT_FALSE (ReleaseOpening::isRelease ({}));
    EXPECT_FALSE (ReleaseOpening::isRelease ({ masters.getChildFile ("01.wav") }));
    EXPECT_TRUE (ReleaseOpening::isRelease ({ masters.getChildFile ("01.wav"), masters.getChildFile ("02.WAV") }));
    EXPECT_TRUE (ReleaseOpening::isRelease ({ masters }));
    EXPECT_TRUE (ReleaseOpening::isRelease ({ folder.getChildFile ("album.csv") }));
    EXPECT_TRUE (ReleaseOpening::isRelease ({ folder.getChildFile ("image.cue") }));
}

TEST_F (ReleaseOpeningTest, FilesAndFolders)
{
    const auto fromFolder = ReleaseOpening::open ({ masters });
    EXPECT_EQ (fromFolder.problem, "");
    EXPECT_FALSE (fromFolder.fromDocument);
    EXPECT_EQ (sources (fromFolder).joinIntoString ("|"), "01.wav|02.WAV");   // not below it, no other names

    const auto mixed = ReleaseOpening::open ({ masters.getChildFile ("sub"), masters.getChildFile ("01.wav") });
    // A folder and a file combine: 03.wav comes from sub and 01.wav is named directly.
    EXPECT_EQ (sources (mixed).joinIntoString ("|"), "01.wav|03.wav");

    const auto empty = folder.getChildFile ("empty");
    empty.createDirectory();
    EXPECT_EQ (ReleaseOpening::open ({ empty }).problem, "No .wav files in " + empty.getFullPathName() + ".");
}

TEST_F (ReleaseOpeningTest, DocumentsOpenAloneAndKeepTheirRows)
{
    const auto manifest = ReleaseOpening::open ({ folder.getChildFile ("album.csv") });
    ASSERT_EQ (manifest.problem, "");
    EXPECT_TRUE (manifest.fromDocument);
    ASSERT_EQ (manifest.rows.size(), 1u);
    EXPECT_EQ (manifest.rows[0].source, masters.getChildFile ("01.wav"));
    EXPECT_EQ (manifest.rows[0].code, "GBABC2400001");
    // Both the source and the destination are resolved from the CSV's folder.
    EXPECT_EQ (manifest.rows[0].destination, folder.getChildFile ("out/01.wav"));

    const auto image = ReleaseOpening::open ({ folder.getChildFile ("image.cue") });
    EXPECT_TRUE (image.problem.startsWith ("image.cue: the CUE sheet describes one image file")) << image.problem;
    EXPECT_EQ (ReleaseOpening::open ({ folder.getChildFile ("album.csv"), masters.getChildFile ("01.wav") }).problem,
               "A CSV manifest or a CUE sheet opens on its own, without other files: album.csv.");

    const auto missing = ReleaseOpening::open ({ folder.getChildFile ("missing.csv") });
    EXPECT_TRUE (missing.problem.startsWith ("missing.csv: ")) << missing.problem;
}
