/*
 * Checks the settling of releases whose save was interrupted, with each release's journal under
 * the state folder that XDG_STATE_HOME points to. InterruptedRelease plans copies and writes a
 * journal as a killed save would leave it. settleInterruptedReleases() reads the journals, undoes
 * or finishes each release, removes the journals it settled and returns what became of them. A
 * journal held by a HeldJournal, a release outside the folder asked about, a fresh half-written
 * journal and a journal folder that others may write are all left as they are.
 */
#include "release/InterruptedReleases.h"
#include "tests/support/InterruptedRelease.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace juce;

namespace
{
    /** The user's folder of journals in a folder of the test's own, and two folders of copies. */
    struct InterruptedReleasesTest  : public ::testing::Test
    {
        // Runs before each test: a.wav holds the text an undone release must leave, and mine.txt
        // is named by no release, so any change to it shows in the folder listings.
        void SetUp() override
        {
            delivery.createDirectory();
            other.createDirectory();
            delivery.getChildFile ("a.wav").replaceWithText ("the old a");
            delivery.getChildFile ("mine.txt").replaceWithText ("the user's");
        }

        /** A release into the delivery folder, killed before its first rename. */
        File interruptInDelivery()
        {
            // a.wav already exists and b.wav does not, so undoing this release must keep the old a
            // and leave no b.
            InterruptedRelease release;
            release.add (delivery.getChildFile ("a.wav"), "the new a");
            release.add (delivery.getChildFile ("b.wav"), "the new b");
            return release.writeJournal();
        }

        // Its parent is the application's folder, and both folders must be owner-only for any
        // journal to be read or written.
        File journalFolder() const    { return state.getChildFile ("Corvana/releases"); }

        ScopedTempFolder folder;
        File state { folder.getChildFile ("state") }, delivery { folder.getChildFile ("delivery") },
             other { folder.getChildFile ("other") };
        // Set for the fixture's life, so journals land under the test's own temporary folder
        // instead of the user's.
        const ScopedEnvironmentVariable stateHome { "XDG_STATE_HOME", state.getFullPathName().toRawUTF8() };
    };

    /** Each release's line, in the order of the journals' names (journals written within one moment
        may come in either order).
    */
    std::vector<String> messages (const std::vector<SettledRelease>& releases)
    {
        std::vector<String> lines;

        for (const auto& release : releases)
            lines.push_back ((release.settled ? "settled " : "not settled ") + release.message);

        // Sorting fixes the order: "not settled" comes before "settled", and among settled lines
        // "Finished" comes before "Undone", as the expected lists are written.
        std::sort (lines.begin(), lines.end());
        return lines;
    }

    mode_t getMode (const File& file)
    {
        struct stat info {};
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file type, so an owner-only folder reads as 0700; a failed stat gives 0, which no
        // expected mode equals.
        return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
}

TEST_F (InterruptedReleasesTest, EachReleaseIsSettledOnceAndSaysWhereAndHow)
{
    // Taken before the release is interrupted, so it holds just a.wav and mine.txt as SetUp wrote
    // them.
    const auto delivered = folderContents (delivery);
    const auto journal = interruptInDelivery();
    ASSERT_TRUE (journal.existsAsFile());
    EXPECT_EQ (journal.getParentDirectory(), journalFolder());
    EXPECT_EQ (getMode (journalFolder()), 0700u);
    EXPECT_EQ (getMode (journalFolder().getParentDirectory()), 0700u);

    // One across two folders whose copies were all in place.
    InterruptedRelease finished;
    finished.add (other.getChildFile ("c.wav"), "the new c");
    finished.add (delivery.getChildFile ("d.wav"), "the new d");

    // Moving every temporary copy onto its destination before the journal is written makes this
    // release look killed after all its renames, so settling finishes it instead of undoing it.
    for (const auto& copy : finished.plan)
        ASSERT_TRUE (copy.temporary.moveFileTo (copy.destination));

    finished.writeJournal();

    EXPECT_EQ (messages (settleInterruptedReleases()), (std::vector<String> {
        "settled Finished: the release saved into " + other.getFullPathName() + " and " + delivery.getFullPathName()
            + " was interrupted once its 2 files were in place; the save is now complete.",
        "settled Undone: the release saved into " + delivery.getFullPathName() + " was interrupted; its 2 files are as they were." }));

    // The undone release leaves the old a.wav and no b.wav; only the finished release's d.wav is
    // new.
    auto expected = delivered;
    expected["d.wav"] = "the new d";
    EXPECT_EQ (folderContents (delivery), expected);
    EXPECT_EQ (folderContents (other), (std::map<String, std::string> { { "c.wav", "the new c" } }));
    EXPECT_EQ (journalFolder().getNumberOfChildFiles (File::findFilesAndDirectories), 0);

    EXPECT_TRUE (settleInterruptedReleases().empty());
}

TEST_F (InterruptedReleasesTest, ARunningSaveAndAnotherFoldersReleaseAreLeftAlone)
{
    InterruptedRelease running;
    running.add (other.getChildFile ("c.wav"), "the new c");
    auto written = Result::ok();
    // Holding the journal marks its release as running, so both the journal and its temporary copy
    // outlast every settle call below.
    const auto held = HeldJournal::create (ReleaseJournal::write (running.plan), written);
    ASSERT_NE (held, nullptr);

    const auto journal = interruptInDelivery();
    const auto before = folderContents (folder.get());

    // Only the releases with a destination in the folder, or below it.
    EXPECT_TRUE (settleInterruptedReleases (other).empty());
    // The release's destinations are in delivery itself, not below the inside folder, so nothing
    // matches and nothing on disk changes.
    EXPECT_TRUE (settleInterruptedReleases (delivery.getChildFile ("inside")).empty());
    EXPECT_EQ (folderContents (folder.get()), before);

    // The folder above delivery holds the interrupted release's destinations, so just that release
    // is settled; the held one still is not.
    EXPECT_EQ (messages (settleInterruptedReleases (folder.get())).size(), 1u);
    EXPECT_FALSE (journal.exists());
    EXPECT_TRUE (held->getFile().existsAsFile());
    EXPECT_TRUE (running.plan[0].temporary.existsAsFile());
}

TEST_F (InterruptedReleasesTest, WhatCannotBeSettledSaysWhatAndKeepsItsJournal)
{
    const auto journal = interruptInDelivery();
    const auto unreadable = journalFolder().getChildFile ("release-unreadable.journal");
    // A header and one "new" line with nothing after them make a journal the settle reports as cut
    // short; it is written without a byte-order mark and with "\n" line ends.
    unreadable.replaceWithText ("corvana-release-journal 1\nnew /d/a_temp.wav", false, false, "\n");
    // With a.wav deleted, the old a that undoing would restore is under none of the release's
    // names, and b.wav now holds the user's file, not the release's copy.
    delivery.getChildFile ("a.wav").deleteFile();
    delivery.getChildFile ("b.wav").replaceWithText ("a file of the user's");
    auto expected = folderContents (folder.get());
    // Settling still removes b's temporary copy; everything else, both journals included, must
    // stay unchanged.
    expected.erase ("delivery/b_temp.wav");

    // The old a is gone, so a stays as it is; b's copy goes, and the file at its name is not the save's.
    EXPECT_EQ (messages (settleInterruptedReleases()), (std::vector<String> {
        "not settled Not settled: the journal of an interrupted release cannot be read: it is cut short. Its journal stays in "
            + unreadable.getFullPathName() + ".",
        "not settled Not settled: the release saved into " + delivery.getFullPathName() + " was interrupted, and the file that "
            + delivery.getChildFile ("a.wav").getFullPathName() + " held is under none of its names. Its journal stays in "
            + journal.getFullPathName() + "." }));

    EXPECT_EQ (folderContents (folder.get()), expected);
}

TEST_F (InterruptedReleasesTest, AJournalLeftHalfWrittenGoesOnceItsWriterIsLongGone)
{
    journalFolder().createDirectory();
    // Both folders are made owner-only by hand, as writing a journal would make them, so that
    // settling reads this folder at all.
    chmod (journalFolder().getFullPathName().toRawUTF8(), 0700);
    chmod (journalFolder().getParentDirectory().getFullPathName().toRawUTF8(), 0700);
    const auto stale = journalFolder().getChildFile ("release-stale.partial");
    const auto fresh = journalFolder().getChildFile ("release-fresh.partial");
    stale.replaceWithText ("corvana-release-journal 1\n");
    fresh.replaceWithText ("corvana-release-journal 1\n");
    // Five minutes old is old enough for settling to delete it, while the fresh one is kept.
    stale.setLastModificationTime (Time::getCurrentTime() - RelativeTime::minutes (5));

    EXPECT_TRUE (settleInterruptedReleases().empty());
    EXPECT_FALSE (stale.exists());
    EXPECT_TRUE (fresh.exists());
}

TEST_F (InterruptedReleasesTest, AFolderOfJournalsThatOthersMayChangeIsNeitherReadNorWritten)
{
    const auto journal = interruptInDelivery();
    const auto before = folderContents (folder.get());

    for (const auto* folderOf : { "journals", "the application" })
    {
        SCOPED_TRACE (folderOf);
        const auto opened = String (folderOf) == "journals" ? journalFolder() : journalFolder().getParentDirectory();
        // 0770 makes the folder group-writable, which is enough for both settling and writing to
        // refuse it.
        chmod (opened.getFullPathName().toRawUTF8(), 0770);

        EXPECT_TRUE (settleInterruptedReleases().empty());
        EXPECT_EQ (folderContents (folder.get()), before);

        auto written = Result::ok();
        // Writing a journal, even for an empty plan, fails at the folder with this message and
        // yields no HeldJournal.
        EXPECT_EQ (HeldJournal::create (ReleaseJournal::write ({}), written), nullptr);
        EXPECT_EQ (written.getErrorMessage(), "Cannot make the folder for the release's journal in " + state.getFullPathName() + ".");

        chmod (opened.getFullPathName().toRawUTF8(), 0700);
    }

    // Once both folders are owner-only again, the journal written at the start is settled and
    // removed.
    EXPECT_EQ (settleInterruptedReleases().size(), 1u);
    EXPECT_FALSE (journal.exists());
}
