/*
 * Tests installUpdate by signing a small zip with the test key, verifying it into a
 * VerifiedUpdateArchive and installing it into a temporary folder, then checking that the archive
 * was unpacked and its Setup script ran.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/UpdateArchiveFixtures.h"
#include "update/UpdateInstaller.h"

#include <gtest/gtest.h>

namespace
{
    // Polls every 10 ms for up to 500 tries, about five seconds, since the installer's marker may
    // appear only after installUpdate returns.
    bool waitForFile (const juce::File& file)
    {
        for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        return file.existsAsFile();
    }

    VerifiedUpdateArchive verifiedArchive (const juce::String& installerScript)
    {
        const auto zip = makeZip ({ { "Setup", textBlock (installerScript) },
                                    { "data/readme.txt", textBlock ("hello") } });
        UpdatePackage package;
        package.version = "1.0.5.0";
        package.fileName = "Setup";
        package.installerName = "Setup";
        package.runningVersion = "1.0.4.0";
        // Signed with the test key so that verify below accepts the archive.
        signPackage (package, TestSigningKey(), zip);

        std::optional<VerifiedUpdateArchive> verified;
        // verify writes its result into the optional; the dereference assumes the freshly signed
        // archive always passes.
        VerifiedUpdateArchive::verify (zip, package, verified);
        return std::move (*verified);
    }
}

TEST (UpdateInstaller, UnpacksAndStartsTheInstaller)
{
    ScopedTempFolder temp;
    const auto folder = temp.getChildFile ("run");
    const auto marker = temp.getChildFile ("installer-ran");

    EXPECT_TRUE (installUpdate (verifiedArchive ("#!/bin/sh\necho started > '" + marker.getFullPathName() + "'\n"), folder));
    EXPECT_EQ (folder.getChildFile ("data/readme.txt").loadFileAsString(), "hello");
    EXPECT_TRUE (waitForFile (marker));
}

TEST (UpdateInstaller, AnInstallerThatCannotRunIsNotStarted)
{
    ScopedTempFolder temp;
    // An interpreter path that does not exist makes the start fail, so installUpdate must report
    // false.
    EXPECT_FALSE (installUpdate (verifiedArchive ("#!/no/such/interpreter\n"), temp.get()));
}
