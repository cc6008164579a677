#include "release/ReleaseSettling.h"
#include "tests/support/InterruptedRelease.h"
#include "tests/support/TestSupport.h"
#include "wavwrite/DurableRename.h"

#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>

using namespace juce;

namespace
{
    /** How far a copy's renames had come, each step as the save makes it: a rename aside or into
        place is one rename, or a second name (a hard link) and then the first name's removal where
        the file system refuses a rename without replacing; a swap is one step.
    */
    enum class Step { before, linkedAside, aside, linkedInPlace, placed, swapped };

    const char* describe (Step step)
    {
        switch (step)
        {
            case Step::before:          return "before";
            case Step::linkedAside:     return "linked aside";
            case Step::aside:           return "aside";
            case Step::linkedInPlace:   return "linked in place";
            case Step::placed:          return "placed";
            case Step::swapped:         return "swapped";
        }

        return "";
    }

    bool isInPlace (Step step)
    {
        return step == Step::linkedInPlace || step == Step::placed || step == Step::swapped;
    }

    void link (const File& from, const File& to)
    {
        ASSERT_EQ (::link (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()), 0);
    }

    void rename (const File& from, const File& to)
    {
        ASSERT_TRUE (from.moveFileTo (to));
    }

    void take (const PlannedCopy& copy, Step step)
    {
        if (! copy.replacesFile())
        {
            if (step == Step::linkedInPlace)
                link (copy.temporary, copy.destination);
            else if (step == Step::placed)
                rename (copy.temporary, copy.destination);

            return;
        }

        switch (step)
        {
            case Step::before:          break;
            case Step::linkedAside:     link (copy.destination, copy.old); break;
            case Step::aside:           rename (copy.destination, copy.old); break;
            case Step::linkedInPlace:   rename (copy.destination, copy.old); link (copy.temporary, copy.destination); break;
            case Step::placed:          rename (copy.destination, copy.old); rename (copy.temporary, copy.destination); break;
            case Step::swapped:         ASSERT_TRUE (DurableRename::exchange (copy.temporary, copy.destination).wasOk()); break;
        }
    }

    /** Three copies in two folders beside the user's own files: the first replaces a file of the
        copy's size, the second is new, the third replaces a file of another size. The user's file
        under the first's old name sends it to the next free one.
    */
    struct ReleaseSettlingTest  : public ::testing::Test
    {
        /** The folders afresh, up to the first rename; the plan of the copies. */
        std::vector<PlannedCopy> prepare (bool numbersLast)
        {
            folder.get().deleteRecursively();
            first.createDirectory();
            second.createDirectory();
            first.getChildFile ("one.wav").replaceWithText ("old one!");
            first.getChildFile ("one_old.wav").replaceWithText ("the user's");
            second.getChildFile ("three.wav").replaceWithText ("the old three");
            second.getChildFile ("notes.txt").replaceWithText ("the user's notes");
            before = folderContents (folder.get());

            InterruptedRelease release;
            release.add (first.getChildFile ("one.wav"), "copy one");
            release.add (first.getChildFile ("two.wav"), "copy two");
            release.add (second.getChildFile ("three.wav"), "copy three, longer");

            for (auto& copy : release.plan)
                copy.numbersLast = numbersLast;

            return release.plan;
        }

        /** The user's files, and all copies in place or all files as they were. */
        std::map<String, std::string> settledContents (bool finished) const
        {
            auto expected = before;

            if (finished)
            {
                expected["first/one.wav"] = "copy one";
                expected["first/two.wav"] = "copy two";
                expected["second/three.wav"] = "copy three, longer";
            }

            return expected;
        }

        ScopedTempFolder folder;
        File first { folder.getChildFile ("first") }, second { folder.getChildFile ("second") };
        std::map<String, std::string> before;
    };
}

TEST_F (ReleaseSettlingTest, EveryStateThatAKillOrAPowerCutLeavesIsUndoneOrFinished)
{
    // Each copy in any of its states, in any combination: a power cut keeps the renames of one
    // folder and loses those of another, or keeps a later copy's and loses an earlier one's. Files
    // are told apart by their numbers where they last, and by names and sizes where they don't
    // (there are no swaps there).
    // The links of a file system that refuses renames without replacing come on the first two.
    const Step replacing[] = { Step::before, Step::linkedAside, Step::aside, Step::linkedInPlace, Step::placed, Step::swapped };
    const Step adding[] = { Step::before, Step::linkedInPlace, Step::placed };
    const Step replacingInOneStep[] = { Step::before, Step::aside, Step::placed, Step::swapped };

    for (const auto numbersLast : { true, false })
    {
        for (const auto firstStep : replacing)
        for (const auto secondStep : adding)
        for (const auto thirdStep : replacingInOneStep)
        {
            if (! numbersLast && (firstStep == Step::swapped || thirdStep == Step::swapped))
                continue;

            SCOPED_TRACE (String (numbersLast ? "lasting" : "fleeting") + " numbers: " + describe (firstStep) + ", "
                          + describe (secondStep) + ", " + describe (thirdStep));

            const auto plan = prepare (numbersLast);
            take (plan[0], firstStep);
            take (plan[1], secondStep);
            take (plan[2], thirdStep);

            const auto settlement = settleRelease (plan);
            const auto finished = isInPlace (firstStep) && isInPlace (secondStep) && isInPlace (thirdStep);

            EXPECT_EQ (settlement.troubles.joinIntoString ("; "), "");
            EXPECT_EQ (settlement.outcome, finished ? Settlement::Outcome::finished : Settlement::Outcome::undone);
            EXPECT_EQ (folderContents (folder.get()), settledContents (finished));

            // Settled once, settled for good: a second run (a kill before the journal went) changes nothing.
            const auto again = settleRelease (plan);
            EXPECT_EQ (again.troubles.joinIntoString ("; "), "");
            EXPECT_EQ (again.outcome, settlement.outcome);
            EXPECT_EQ (folderContents (folder.get()), settledContents (finished));
        }
    }
}

TEST_F (ReleaseSettlingTest, AFileThePlanDidNotPutThereIsNeverRemovedOrReplaced)
{
    using Outcome = Settlement::Outcome;
    using Plan = std::vector<PlannedCopy>;
    using Contents = std::map<String, std::string>;

    struct Case
    {
        const char* what;
        std::function<void (Plan&, const ReleaseSettlingTest&)> arrange;
        const char* trouble;                // empty: settled
        Outcome lasting, fleeting;          // by numbers, and by names and sizes
        std::function<void (Contents&)> expect;
    };

    const auto write = [] (const File& file, const char* text) { ASSERT_TRUE (file.replaceWithText (text)); };
    const auto undone = [] (Contents&) {};

    const Case cases[] =
    {
        { "a file took a new destination's name before the copy's rename",
          [&] (Plan&, const ReleaseSettlingTest& t) { write (t.first.getChildFile ("two.wav"), "somebody's"); },
          "", Outcome::undone, Outcome::undone,
          [] (Contents& c) { c["first/two.wav"] = "somebody's"; } },
        { "a file took the old name before the rename aside",
          [&] (Plan& plan, const ReleaseSettlingTest&) { write (plan[0].old, "somebody else's"); },
          "", Outcome::undone, Outcome::undone,
          [] (Contents& c) { c["first/one_old_2.wav"] = "somebody else's"; } },
        { "a file of the old file's size took the old name",
          [&] (Plan& plan, const ReleaseSettlingTest&) { write (plan[0].old, "someone!"); },
          "", Outcome::undone, Outcome::undone,
          [] (Contents& c) { c["first/one_old_2.wav"] = "someone!"; } },
        { "a file took the destination's name once the old file was aside",
          [&] (Plan& plan, const ReleaseSettlingTest&) { take (plan[0], Step::aside); write (plan[0].destination, "an intruder"); },
          "/first/one.wav holds a file this save did not write, and the file it held is ", Outcome::undone, Outcome::undone,
          [] (Contents& c) { c["first/one.wav"] = "an intruder"; c["first/one_old_2.wav"] = "old one!"; c["first/one_temp.wav"] = "copy one"; } },
        { "the old file is gone",
          [&] (Plan& plan, const ReleaseSettlingTest&) { take (plan[2], Step::aside); plan[2].old.deleteFile(); },
          "the file that ", Outcome::undone, Outcome::undone,
          [] (Contents& c) { c.erase ("second/three.wav"); c["second/three_temp.wav"] = "copy three, longer"; } },
        { "a folder is not there",
          [&] (Plan&, const ReleaseSettlingTest& t) { t.second.deleteRecursively(); },
          "/second is not there", Outcome::undone, Outcome::undone,
          [] (Contents& c)
          {
              for (auto entry = c.begin(); entry != c.end();)
                  entry = entry->first.startsWith ("second") ? c.erase (entry) : std::next (entry);

              c["first/one_temp.wav"] = "copy one";
              c["first/two_temp.wav"] = "copy two";
          } },
        { "only a destination is left, the copy of the old file's size",
          [&] (Plan& plan, const ReleaseSettlingTest&) { take (plan[0], Step::placed); plan[0].old.deleteFile(); plan.resize (1); },
          "", Outcome::finished, Outcome::settledBefore,
          [] (Contents& c) { c["first/one.wav"] = "copy one"; c["second/three_temp.wav"] = "copy three, longer"; c["first/two_temp.wav"] = "copy two"; } },
    };

    for (const auto& c : cases)
    {
        for (const auto numbersLast : { true, false })
        {
            SCOPED_TRACE (String (c.what) + (numbersLast ? ", lasting numbers" : ", fleeting numbers"));
            auto plan = prepare (numbersLast);
            c.arrange (plan, *this);
            auto expected = before;
            (c.expect != nullptr ? c.expect : undone) (expected);

            const auto settlement = settleRelease (plan);
            const auto troubles = settlement.troubles.joinIntoString ("; ");

            EXPECT_EQ (troubles.contains (c.trouble), true) << troubles;
            EXPECT_EQ (settlement.isSettled(), String (c.trouble).isEmpty()) << troubles;

            if (settlement.isSettled())
            {
                EXPECT_EQ (settlement.outcome, numbersLast ? c.lasting : c.fleeting);
            }

            EXPECT_EQ (folderContents (folder.get()), expected);
        }
    }
}

TEST_F (ReleaseSettlingTest, ACopyBeingWrittenGoesAndWhatTheSaveDidNotCreateStays)
{
    using Copies = std::vector<CopyBeingWritten>;
    using Contents = std::map<String, std::string>;

    struct Case
    {
        const char* what;
        std::function<void (Copies&, const ReleaseSettlingTest&)> arrange;
        const char* trouble;                // empty: settled
        std::function<void (Contents&)> expect;
    };

    const auto write = [] (const File& file, const char* text) { ASSERT_TRUE (file.replaceWithText (text)); };
    const auto nothingElse = [] (Contents&) {};

    const Case cases[] =
    {
        { "two created, one not yet", nullptr, "", nullptr },
        { "the user replaced a temporary file after the journal named it",
          [&] (Copies& copies, const ReleaseSettlingTest&) { write (copies[0].temporary, "the user's own now"); },
          "", [] (Contents& c) { c["first/one_temp.wav"] = "the user's own now"; } },
        { "a temporary file is gone already",
          [&] (Copies& copies, const ReleaseSettlingTest&) { copies[2].temporary.deleteFile(); },
          "", nullptr },
        { "a folder is not there",
          [&] (Copies&, const ReleaseSettlingTest& t) { t.second.deleteRecursively(); },
          "/second is not there",
          [] (Contents& c)
          {
              for (auto entry = c.begin(); entry != c.end();)
                  entry = entry->first.startsWith ("second") ? c.erase (entry) : std::next (entry);

              c["first/one_temp.wav"] = "half of copy one, growing";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // The folders as before the first copy, with the user's own file under the first name a
        // temporary file of the second copy would take.
        for (const auto& planned : prepare (true))
            ASSERT_TRUE (planned.temporary.deleteFile());

        const auto userFile = first.getChildFile ("two_temp.wav");
        write (userFile, "the user's temp");
        before = folderContents (folder.get());

        Copies copies { { first.getChildFile ("one.wav"), {}, 0 }, { first.getChildFile ("two.wav"), {}, 0 }, { second.getChildFile ("three.wav"), {}, 0 } };

        for (const auto& [index, name, bytes] : { std::tuple (0, "one_temp.wav", "half of copy one"), std::tuple (2, "three_temp.wav", "a third") })
        {
            auto& copy = copies[(size_t) index];
            copy.temporary = copy.destination.getSiblingFile (name);
            write (copy.temporary, bytes);
            copy.number = FileIdentity::of (copy.temporary).number;
        }

        // A copy is still written into after the journal named it: the size is no part of its identity.
        ASSERT_TRUE (copies[0].temporary.appendText (", growing"));

        if (c.arrange != nullptr)
            c.arrange (copies, *this);

        auto expected = before;
        (c.expect != nullptr ? c.expect : nothingElse) (expected);

        for (int run = 0; run < 2; ++run)
        {
            // Settled once, settled for good: a second run (a kill before the journal went) changes nothing.
            const auto settlement = settleCopiesBeingWritten (copies);
            const auto troubles = settlement.troubles.joinIntoString ("; ");

            EXPECT_TRUE (troubles.contains (c.trouble)) << troubles;
            EXPECT_EQ (settlement.isSettled(), String (c.trouble).isEmpty()) << troubles;
            EXPECT_EQ (settlement.outcome, Settlement::Outcome::undone);
            EXPECT_EQ (folderContents (folder.get()), expected);
        }
    }
}
