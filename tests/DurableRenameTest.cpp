/*
 * Tests DurableRename's two moves in a scratch folder. renameNoReplace must fail when the target
 * name is held, whether by a file or by a folder. exchange swaps what two names hold, and fails
 * when one name is missing. Each failure is checked by comparing a folderContents snapshot from
 * before the call with one from after, so a refusal that moved or deleted anything is caught.
 */
#include "tests/support/TestSupport.h"
#include "wavwrite/DurableRename.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (DurableRename, ARenameWithoutReplacingNeverTakesAnExistingName)
{
    // The name picked for an old file may be taken between the pick and the rename: the rename
    // fails, and both files stay as they were.
    ScopedTempFolder folder;
    const auto file = folder.getChildFile ("Take.wav"), free = folder.getChildFile ("Take_old_2.wav");
    const auto taken = folder.getChildFile ("Take_old.wav"), takenByFolder = folder.getChildFile ("Take_old_3.wav");
    file.replaceWithText ("the old take");
    taken.replaceWithText ("not ours");
    takenByFolder.createDirectory();
    takenByFolder.getChildFile ("inside.txt").replaceWithText ("in a folder");

    // Both a plain file and a non-empty folder must block the rename. The snapshot is taken again
    // for each target, so each comparison stands on its own.
    for (const auto& target : { taken, takenByFolder })
    {
        const auto before = folderContents (folder.get());
        EXPECT_TRUE (DurableRename::renameNoReplace (file, target).failed()) << target.getFileName();
        EXPECT_EQ (folderContents (folder.get()), before) << target.getFileName();
    }

    // A free name succeeds only after both refusals. This shows that file was still under its old
    // name, with its text intact, when the refusals ended.
    ASSERT_TRUE (DurableRename::renameNoReplace (file, free).wasOk());
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (free.loadFileAsString(), "the old take");
    EXPECT_EQ (taken.loadFileAsString(), "not ours");
}

TEST (DurableRename, AnExchangeSwapsTwoNamesOrChangesNothing)
{
    ScopedTempFolder folder;
    // The copy and destination names mirror a temporary copy that is swapped into place over the
    // old take.
    const auto copy = folder.getChildFile ("Take_temp.wav"), destination = folder.getChildFile ("Take.wav");
    copy.replaceWithText ("the copy");
    destination.replaceWithText ("the old take");

    ASSERT_TRUE (DurableRename::exchange (copy, destination).wasOk());
    EXPECT_EQ (destination.loadFileAsString(), "the copy");
    // After the swap, the old take lives on under the temporary name rather than being lost.
    EXPECT_EQ (copy.loadFileAsString(), "the old take");

    // Without a file to swap with, nothing moves.
    const auto missing = folder.getChildFile ("gone.wav");
    const auto before = folderContents (folder.get());
    EXPECT_TRUE (DurableRename::exchange (copy, missing).failed());
    EXPECT_EQ (folderContents (folder.get()), before);
}
