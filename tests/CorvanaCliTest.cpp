/*
 * Runs the command-line program through runCli and checks its exit status, standard output and
 * error output. One test covers help, version and usage errors; the other runs set, show, batch
 * and verify from a temporary working folder with names that begin with "~", and checks that each
 * stays a name in that folder and that nothing appears under the home folder.
 */
#include "common/ApplicationInfo.h"
#include "tests/support/CliRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

TEST (CorvanaCli, HelpVersionAndUsageErrors)
{
    const auto help = runCli ({ "--help" });
    EXPECT_EQ (help.status, 0);
    EXPECT_TRUE (help.out.contains ("corvana-cli show [--json] FILE..."));
    EXPECT_TRUE (help.out.contains ("corvana-cli set [--force] CODE SOURCE DEST"));
    EXPECT_TRUE (help.out.contains ("corvana-cli batch [--force] [--all-or-nothing] [--allow-outside] [--out FOLDER] MANIFEST"));
    EXPECT_TRUE (help.out.contains ("corvana-cli verify [--json] [--allow-outside] [--expect MANIFEST] [FILE...]"));
    EXPECT_TRUE (help.out.contains ("corvana-cli recover [FOLDER]"));
    EXPECT_EQ (help.err, "");

    const auto version = runCli ({ "--version" });
    EXPECT_EQ (version.status, 0);
    EXPECT_EQ (version.out, "corvana-cli " + ApplicationInfo::version + "\n");

    // No command, an unknown one, show without files, and set with two of its three arguments each
    // give status 2, nothing on standard output and the usage on standard error.
    for (const auto& args : { StringArray(), StringArray ("frobnicate"), StringArray ("show"), StringArray ("set", "GBABC2400001", "a.wav") })
    {
        const auto run = runCli (args);
        EXPECT_EQ (run.status, 2) << args.joinIntoString (" ");
        EXPECT_EQ (run.out, "") << args.joinIntoString (" ");
        EXPECT_TRUE (run.err.startsWith ("corvana-cli: ")) << args.joinIntoString (" ");
        EXPECT_TRUE (run.err.contains ("Usage:")) << args.joinIntoString (" ");
    }
}

TEST (CorvanaCli, ATildeThatReachesTheProgramIsPartOfAFileName)
{
    // The shell expands the "~" it means; one passed on, quoted, names a file of the working folder.
    ScopedTempFolder folder;
    // Joins the name as a string: JUCE's getChildFile takes a relative path that starts with "~"
    // as absolute and reads it from the home folder.
    const auto inFolder = [&folder] (const char* name) { return File (folder.get().getFullPathName() + "/" + name); };
    const auto home = File::getSpecialLocation (File::userHomeDirectory);
    // Counts everything under home, recursively, to show afterwards that none of the runs wrote
    // there.
    const auto homeBefore = home.findChildFiles (File::findFilesAndDirectories, true).size();
    write (inFolder ("~in.wav"), wavWith ({}));
    inFolder ("~").createDirectory();
    folder.getChildFile ("album.cue").replaceWithText ("FILE \"~in.wav\" WAVE\nTRACK 01 AUDIO\nISRC GBABC2400002\n");

    const auto previous = File::getCurrentWorkingDirectory();
    folder.get().setAsCurrentWorkingDirectory();
    const auto set = runCli ({ "set", "GBABC2400001", "~in.wav", "~/out.wav" });
    const auto show = runCli ({ "show", "~/out.wav" });
    const auto batch = runCli ({ "batch", "--out", "~", "album.cue" });
    const auto verify = runCli ({ "verify", "--expect", "album.cue", "~/~in.wav" });
    // The working folder is restored before any check, so the tests that follow run from the usual
    // one.
    previous.setAsCurrentWorkingDirectory();

    EXPECT_EQ (set.status, 0) << set.err;
    EXPECT_EQ (show.out, "~/out.wav\tGBABC2400001\n") << show.err;
    EXPECT_EQ (batch.status, 0) << batch.out << batch.err;
    EXPECT_EQ (verify.status, 0) << verify.out << verify.err;
    EXPECT_TRUE (inFolder ("~/out.wav").existsAsFile());
    EXPECT_TRUE (inFolder ("~/~in.wav").existsAsFile());
    EXPECT_EQ (home.findChildFiles (File::findFilesAndDirectories, true).size(), homeBefore);
}
