#include "tests/TestSupport.h"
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
