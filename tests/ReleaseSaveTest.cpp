/*
 * Runs a release save over four WAV sources and checks that it is all or nothing. A finished save
 * leaves each destination byte-identical to what writeTaggedCopy makes alone, and replaces old
 * destinations only after every copy is written. A bad source, a full disk, a stop, a folder in a
 * destination's way or an unusable journal folder leaves the whole temporary folder as it was.
 * Files already under the names a save would pick are kept, and no journal is left behind.
 */
#include "release/HeldJournal.h"
#include "release/ReleaseSave.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** Four sources in one folder, their copies going to another that holds an old second and fourth
        destination and files with the names a save would pick for its temporaries and old files.
    */
    struct ReleaseSaveTest  : public ::testing::Test
    {
        void SetUp() override
        {
            sources.createDirectory();
            destinations.createDirectory();

            for (int i = 0; i < 4; ++i)
            {
                ReleaseRow row;
                row.source = writeWav (sources.getChildFile ("0" + String (i + 1) + ".wav"), 2, 44100, 16, noise (4000, i + 1));
                row.code = "GB-ABC-24-0000" + String (i + 1);
                row.destination = destinations.getChildFile ("0" + String (i + 1) + ".wav");
                row.lineNumber = i + 2;
                rows.push_back (row);
            }

            rows[1].destination.replaceWithText ("the old second");
            rows[3].destination.replaceWithText ("the old fourth");
            // Both files must come through every save untouched, and contents() covers them.
            destinations.getChildFile ("01_temp.wav").replaceWithText ("not ours");
            destinations.getChildFile ("02_old.wav").replaceWithText ("not ours either");
        }

        // By default nothing is reported and the save never stops; ReleaseSave is built afresh
        // from the rows each time, so a test may change rows between runs.
        ReleaseSave::Outcome save (const std::function<void (const ReleaseSave::Progress&)>& onProgress = [] (auto&) {},
                                   const std::function<bool()>& shouldStop = [] { return false; })
        {
            return ReleaseSave (rows).run (onProgress, shouldStop);
        }

        // Covers everything under the test's folder, sources and destinations alike, so comparing
        // two snapshots shows any change.
        std::map<String, std::string> contents() const
        {
            return folderContents (folder.get());
        }

        ScopedTempFolder folder;
        File sources { folder.getChildFile ("masters") }, destinations { folder.getChildFile ("delivery") };
        std::vector<ReleaseRow> rows;
    };

    /** The journals the saves left in the user's folder. */
    int countJournals()
    {
        const auto journals = HeldJournal::findUserFolder();
        // With no user journal folder there is nothing to count; files and folders are both
        // counted so any leftover shows.
        return journals == File() ? 0 : journals.getNumberOfChildFiles (File::findFilesAndDirectories);
    }

    std::string bytesOf (const File& file)
    {
        MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // An empty block gives an empty string rather than one built from its data.
        return bytes.isEmpty() ? std::string() : std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }
}

TEST_F (ReleaseSaveTest, EveryCopyIsTheSingleSavesCopyAndOnlyTheDestinationsChange)
{
    // Everything must stay as before except each destination, which must hold exactly what
    // writeTaggedCopy makes from the same source and the code with hyphens removed.
    auto expected = contents();
    ScopedTempFolder singles;

    for (const auto& row : rows)
    {
        const auto single = singles.getChildFile (row.destination.getFileName());
        ASSERT_TRUE (writeTaggedCopy (row.source, single, row.code.removeCharacters ("-"), UnreplacedCopy::remove).wasOk());
        expected[row.destination.getRelativePathFrom (folder.get())] = bytesOf (single);
    }

    std::vector<ReleaseSave::Progress> reports;
    const auto outcome = save ([&] (const ReleaseSave::Progress& p) { reports.push_back (p); });

    EXPECT_TRUE (outcome.saved);
    EXPECT_FALSE (outcome.stopped);
    EXPECT_EQ (outcome.error, "");
    EXPECT_EQ (outcome.rowErrors, StringArray ("", "", "", ""));
    EXPECT_EQ (contents(), expected);
    EXPECT_EQ (countJournals(), 0);

    // File k of 4, the release's fraction rising by audio bytes to the whole.
    ASSERT_FALSE (reports.empty());
    for (size_t i = 1; i < reports.size(); ++i)
    {
        EXPECT_GE (reports[i].fileIndex, reports[i - 1].fileIndex);
        EXPECT_GE (reports[i].releaseFraction, reports[i - 1].releaseFraction);
    }
    EXPECT_EQ (reports.front().fileIndex, 0);
    EXPECT_EQ (reports.front().fileCount, 4);
    EXPECT_EQ (reports.back().fileIndex, 3);
    EXPECT_DOUBLE_EQ (reports.back().releaseFraction, 1.0);
}

TEST_F (ReleaseSaveTest, ExistingDestinationsAreReplacedOnlyAtTheEnd)
{
    const auto before = contents();
    bool checkedDuringTheLastCopy = false;

    save ([&] (const ReleaseSave::Progress& p)
          {
              // While the fourth file is being copied, both old destinations must still hold their
              // text and the two new ones must not exist yet.
              if (p.fileIndex == 3 && ! checkedDuringTheLastCopy)
              {
                  checkedDuringTheLastCopy = true;
                  EXPECT_EQ (bytesOf (rows[1].destination), "the old second");
                  EXPECT_EQ (bytesOf (rows[3].destination), "the old fourth");
                  EXPECT_FALSE (rows[0].destination.exists());
                  EXPECT_FALSE (rows[2].destination.exists());
              }
          });

    EXPECT_TRUE (checkedDuringTheLastCopy);
    EXPECT_NE (bytesOf (rows[1].destination), "the old second");
    EXPECT_NE (bytesOf (rows[3].destination), "the old fourth");
}

TEST_F (ReleaseSaveTest, AFailureInTheThirdRowChangesNothing)
{
    struct Case { const char* what; std::function<void (const File&)> breakSource; size_t fileSizeLimit; const char* error; };

    const Case cases[] =
    {
        { "not a WAV file",  [] (const File& f) { f.replaceWithText ("hello"); },           0, "Error opening file: 03.wav." },
        { "a missing source", [] (const File& f) { f.deleteFile(); },                        0, "Error opening file: 03.wav." },
        // The limit fails writes past it as a full disk does: only the third copy is that long.
        { "a full disk",     [] (const File& f) { writeWav (f, 2, 44100, 16, noise (400000)); }, 200000, "Error writing file: " },
    };

    for (const auto& c : cases)
    {
        c.breakSource (rows[2].source);
        // The snapshot is taken after the source is broken, so only the save's own effects are
        // compared.
        const auto before = contents();

        const auto outcome = [&]
        {
            // The limit lives only inside this lambda, so it is lifted before the snapshot is read
            // and the checks run.
            std::unique_ptr<ScopedFileSizeLimit> limit;

            if (c.fileSizeLimit > 0)
                limit = std::make_unique<ScopedFileSizeLimit> (c.fileSizeLimit);

            return save();
        }();

        EXPECT_FALSE (outcome.saved) << c.what;
        EXPECT_FALSE (outcome.stopped) << c.what;
        EXPECT_TRUE (outcome.rowErrors[2].startsWith (c.error)) << c.what << ": " << outcome.rowErrors[2];
        EXPECT_EQ (outcome.error, outcome.rowErrors[2]) << c.what;
        EXPECT_EQ (outcome.rowErrors[0] + outcome.rowErrors[1] + outcome.rowErrors[3], "") << c.what;
        EXPECT_EQ (contents(), before) << c.what;
        EXPECT_EQ (countJournals(), 0) << c.what;

        // Rewrites the third source as SetUp wrote it, so the next case starts from the same
        // fixture.
        writeWav (rows[2].source, 2, 44100, 16, noise (4000, 3));
    }
}

TEST_F (ReleaseSaveTest, AStopInTheMiddleChangesNothing)
{
    const auto before = contents();
    bool stopAsked = false;

    // The stop is asked once a report for the third file arrives, so copies done by then must be
    // dropped too.
    const auto outcome = save ([&] (const ReleaseSave::Progress& p) { stopAsked = stopAsked || p.fileIndex == 2; },
                               [&] { return stopAsked; });

    EXPECT_TRUE (outcome.stopped);
    EXPECT_FALSE (outcome.saved);
    EXPECT_EQ (outcome.rowErrors, StringArray ("", "", "", ""));
    EXPECT_EQ (contents(), before);
    EXPECT_EQ (countJournals(), 0);
}

TEST_F (ReleaseSaveTest, AFailureWhileTheCopiesTakeTheirNamesIsUndone)
{
    // A folder takes the name of one destination after every copy is written: the copies before
    // it have taken their names and set old files aside by then, and must give them back.
    for (const size_t failing : { (size_t) 0, (size_t) 2, (size_t) 3 })
    {
        // Clearing the destination first lets a folder take its name; row 3 loses its old fourth
        // file here and gets it back at the end of the pass.
        const auto& blocked = rows[failing].destination;
        const auto blockedWasThere = blocked.exists();
        blocked.deleteFile();
        const auto before = contents();

        const auto outcome = save ([&] (const ReleaseSave::Progress& p)
                                   {
                                       // Creating a file inside the destination's path leaves a
                                       // folder under its name.
                                       if (p.releaseFraction == 1.0)
                                           blocked.getChildFile ("inside.txt").create();
                                   });
        // The folder is the test's own and not in the snapshot, so it is removed before comparing.
        blocked.deleteRecursively();

        EXPECT_FALSE (outcome.saved) << "row " << failing;
        EXPECT_EQ (outcome.rowErrors[(int) failing], "Cannot replace " + blocked.getFullPathName() + ": it is a folder.") << "row " << failing;
        EXPECT_EQ (outcome.error, outcome.rowErrors[(int) failing]) << "row " << failing;
        EXPECT_EQ (contents(), before) << "row " << failing;
        EXPECT_EQ (countJournals(), 0) << "row " << failing;

        // Only row 3 had an old file; it is put back so the fixture stays as SetUp left it.
        if (blockedWasThere)
            blocked.replaceWithText ("the old fourth");
    }
}

TEST_F (ReleaseSaveTest, WhatHasATemporaryNameIsLeftAsItWas)
{
    // The rows' destinations in a folder of their own, and what the user keeps there under the
    // names the save would otherwise take for its temporary files.
    struct Case { const char* what; StringArray destinations; StringArray files; StringArray folders; };

    const Case cases[] =
    {
        { "files of the user's",   { "01.wav", "02.wav", "03.wav", "04.wav" }, { "03_temp.wav", "03_temp_2.wav", "04_temp.wav" }, {} },
        { "a folder",              { "01.wav", "02.wav", "03.wav", "04.wav" }, {}, { "02_temp.wav" } },
        // x.wav's temporary file can be neither of the next two rows' destinations, nor the user's file.
        { "destinations named so", { "x.wav", "x_temp.wav", "x_temp_2.wav", "04.wav" }, { "x_temp_3.wav" }, {} },
    };

    // Each case uses a folder of its own so one case's files never meet the next's; all four rows
    // are pointed into it.
    for (size_t n = 0; n < std::size (cases); ++n)
    {
        const auto& c = cases[n];
        const auto into = folder.getChildFile ("case " + String ((int) n));

        into.createDirectory();

        for (const auto& name : c.files)
            into.getChildFile (name).replaceWithText ("the user's " + name);

        for (const auto& name : c.folders)
            into.getChildFile (name).getChildFile ("inside").create();

        // The user's files and folders must be unchanged, and each destination must hold
        // writeTaggedCopy's own copy.
        auto expected = folderContents (into);
        ScopedTempFolder singles;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            const auto& name = c.destinations[(int) i];
            rows[i].destination = into.getChildFile (name);
            ASSERT_TRUE (writeTaggedCopy (rows[i].source, singles.getChildFile (name), rows[i].code.removeCharacters ("-"),
                                          UnreplacedCopy::remove).wasOk());
            expected[name] = bytesOf (singles.getChildFile (name));
        }

        const auto outcome = save();

        EXPECT_TRUE (outcome.saved) << c.what << ": " << outcome.error;
        EXPECT_EQ (folderContents (into), expected) << c.what;
    }
}

TEST_F (ReleaseSaveTest, WithoutItsJournalNothingIsReplaced)
{
    // A folder for the journal that somebody else may change is not used.
    const auto state = folder.getChildFile ("state");
    const ScopedEnvironmentVariable stateHome ("XDG_STATE_HOME", state.getFullPathName().toRawUTF8());
    ASSERT_TRUE (state.getChildFile ("Corvana").createDirectory().wasOk());
    // Mode 0770 lets the group write to the journal folder, which the save must refuse before any
    // file changes.
    ASSERT_EQ (chmod (state.getChildFile ("Corvana").getFullPathName().toRawUTF8(), 0770), 0);
    const auto before = contents();

    const auto outcome = save();

    EXPECT_FALSE (outcome.saved);
    EXPECT_EQ (outcome.error, "Cannot make the folder for the release's journal in " + state.getFullPathName() + ".");
    EXPECT_EQ (contents(), before);
}
