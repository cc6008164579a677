#include "tests/support/TestSupport.h"
#include "update/UpdateRunFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST (UpdateRunFolder, IsPrivateFreshAndGoneAfterwards)
{
    ScopedTempFolder temp;
    juce::File first;

    {
        const UpdateRunFolder run (temp.get());
        const UpdateRunFolder other (temp.get());
        first = run.get();

        ASSERT_TRUE (first.isDirectory());
        EXPECT_EQ (first.getParentDirectory(), temp.get());
        EXPECT_NE (first, other.get());

        struct stat info {};
        ASSERT_EQ (stat (first.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0700u);

        first.getChildFile ("unpacked/readme.txt").create();
    }

    EXPECT_FALSE (first.exists());
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (UpdateRunFolder, IsEmptyWhenItCannotBeCreated)
{
    ScopedTempFolder temp;
    const UpdateRunFolder run (temp.getChildFile ("missing"));
    EXPECT_EQ (run.get(), juce::File());
}

TEST (UpdateRunFolder, StaysForItsInstallerUntilADayHasPassed)
{
    ScopedTempFolder temp;
    juce::File kept;

    {
        UpdateRunFolder run (temp.get());
        kept = run.get();
        kept.getChildFile ("Setup").create();
        run.keep();
    }

    ASSERT_TRUE (kept.getChildFile ("Setup").existsAsFile());

    const auto now = juce::Time::getCurrentTime();
    const auto stale = temp.getChildFile ("corvana-update-stale");
    const auto notOurs = temp.getChildFile ("other-update-stale");
    const auto target = temp.getChildFile ("target");

    for (const auto& folder : { stale, notOurs, target })
    {
        folder.getChildFile ("file").create();
        folder.setLastModificationTime (now - juce::RelativeTime::hours (25));
    }

    // A link named like an update folder leads elsewhere: neither it nor where it leads is removed.
    const auto link = temp.getChildFile ("corvana-update-link");
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    UpdateRunFolder::removeStale (temp.get(), now);
    EXPECT_FALSE (stale.exists());
    EXPECT_TRUE (kept.getChildFile ("Setup").existsAsFile());
    EXPECT_TRUE (notOurs.getChildFile ("file").existsAsFile());
    EXPECT_TRUE (target.getChildFile ("file").existsAsFile());

    UpdateRunFolder::removeStale (temp.get(), now + juce::RelativeTime::hours (25));
    EXPECT_FALSE (kept.exists());
}
