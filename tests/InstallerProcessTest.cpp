#include "tests/TestSupport.h"
#include "update/InstallerProcess.h"

#include <gtest/gtest.h>

namespace
{
    bool waitForFile (const juce::File& file)
    {
        for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        return file.existsAsFile();
    }
}

TEST (InstallerProcess, RunsTheProgramItselfWhateverItsNameSays)
{
    ScopedTempFolder temp;
    const auto marker = temp.getChildFile ("installer-ran");
    const auto shellRan = temp.getChildFile ("shell-ran");

    // Read by a shell, this name would run a command of its own.
    const auto installer = temp.getChildFile ("Setup $(touch shell-ran); touch 'shell-ran' \"x\"");
    ASSERT_TRUE (installer.replaceWithText ("#!/bin/sh\necho \"$0\" > '" + marker.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (installer.setExecutePermission (true));

    const auto previous = juce::File::getCurrentWorkingDirectory();
    temp.get().setAsCurrentWorkingDirectory();
    EXPECT_TRUE (startInstaller (installer));
    previous.setAsCurrentWorkingDirectory();

    ASSERT_TRUE (waitForFile (marker));
    EXPECT_EQ (marker.loadFileAsString().trim(), installer.getFullPathName());
    juce::Thread::sleep (200);
    EXPECT_FALSE (shellRan.exists());
}

TEST (InstallerProcess, ReportsAProgramThatCannotStart)
{
    ScopedTempFolder temp;
    const auto notExecutable = temp.getChildFile ("Setup");
    notExecutable.replaceWithText ("#!/bin/sh\n", false, false, "\n");

    EXPECT_FALSE (startInstaller (temp.getChildFile ("missing")));
    EXPECT_FALSE (startInstaller (notExecutable));
}
