#include "common/ApplicationInfo.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (CorvanaCli, HelpVersionAndUsageErrors)
{
    const auto help = runCli ({ "--help" });
    EXPECT_EQ (help.status, 0);
    EXPECT_TRUE (help.out.contains ("corvana-cli show [--json] FILE..."));
    EXPECT_TRUE (help.out.contains ("corvana-cli set [--force] CODE SOURCE DEST"));
    EXPECT_TRUE (help.out.contains ("corvana-cli batch [--force] [--all-or-nothing] [--out FOLDER] MANIFEST"));
    EXPECT_TRUE (help.out.contains ("corvana-cli verify [--json] [--expect MANIFEST] [FILE...]"));
    EXPECT_EQ (help.err, "");

    const auto version = runCli ({ "--version" });
    EXPECT_EQ (version.status, 0);
    EXPECT_EQ (version.out, "corvana-cli " + ApplicationInfo::version + "\n");

    for (const auto& args : { StringArray(), StringArray ("frobnicate"), StringArray ("show"), StringArray ("set", "GBABC2400001", "a.wav") })
    {
        const auto run = runCli (args);
        EXPECT_EQ (run.status, 2) << args.joinIntoString (" ");
        EXPECT_EQ (run.out, "") << args.joinIntoString (" ");
        EXPECT_TRUE (run.err.startsWith ("corvana-cli: ")) << args.joinIntoString (" ");
        EXPECT_TRUE (run.err.contains ("Usage:")) << args.joinIntoString (" ");
    }
}
