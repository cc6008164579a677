/*
 * Runs the recover command through the command line, as a user would, against two interrupted
 * releases whose journals sit in a state folder inside a temporary folder. A run limited to one
 * folder settles only that folder's release, and a repeat of it prints nothing. A run over all
 * journals fails with status 1 for a release whose folder is gone, and leaves that journal in
 * place.
 */
#include "tests/support/CliRun.h"
#include "tests/support/InterruptedRelease.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (RecoverCommand, OneLinePerReleaseAndAFailureForOneThatStays)
{
    ScopedTempFolder folder;
    const ScopedEnvironmentVariable stateHome ("XDG_STATE_HOME", folder.getChildFile ("state").getFullPathName().toRawUTF8());
    const auto delivery = folder.getChildFile ("delivery"), elsewhere = folder.getChildFile ("elsewhere");
    delivery.createDirectory();
    elsewhere.createDirectory();

    InterruptedRelease first, second;
    first.add (delivery.getChildFile ("a.wav"), "the new a");
    first.writeJournal();
    second.add (elsewhere.getChildFile ("b.wav"), "the new b");
    const auto secondJournal = second.writeJournal();

    // The folder is taken from the working folder, as every path of the command line.
    const auto previous = File::getCurrentWorkingDirectory();
    // The guard restores the working folder however the test ends, so later tests resolve relative
    // paths as before.
    const ScopeGuard backToPrevious { [&previous] { previous.setAsCurrentWorkingDirectory(); } };
    folder.get().setAsCurrentWorkingDirectory();
    const auto recovered = runCli ({ "recover", "delivery" });
    EXPECT_EQ (recovered.status, 0);
    EXPECT_EQ (recovered.out, "Undone: the release saved into " + delivery.getFullPathName() + " was interrupted; its file is as it was.\n");
    EXPECT_EQ (recovered.err, "");

    EXPECT_EQ (runCli ({ "recover", "delivery" }).out, "");

    elsewhere.deleteRecursively();
    // With no folder given, every remaining journal is tried; delivery's was settled above, so
    // only the second release is reported.
    const auto failed = runCli ({ "recover" });
    EXPECT_EQ (failed.status, 1);
    EXPECT_EQ (failed.out, "Not settled: the release saved into " + elsewhere.getFullPathName() + " was interrupted, and the folder "
                               + elsewhere.getFullPathName() + " is not there. Its journal stays in " + secondJournal.getFullPathName() + ".\n");
    EXPECT_TRUE (secondJournal.existsAsFile());
}
