#include "update/UpdateVersion.h"

#include <gtest/gtest.h>

TEST (UpdateVersion, OnlyAStrictlyNewerVersionPartByPartIsNewer)
{
    struct VersionCase
    {
        const char* signedVersion;
        const char* runningVersion;
        bool newer;
    };

    const VersionCase cases[] =
    {
        { "1.0.5.0",     "1.0.4.0",     true },
        { "1.0.4.1",     "1.0.4.0",     true },
        { "2.0.0.0",     "1.9.9.9",     true },
        { "1.0.10.0",    "1.0.9.0",     true },
        { "1.1",         "1.0.4.0",     true },     // missing parts are 0
        { "2",           "1.9",         true },
        { "4294967295.0.0.0", "4294967294.0.0.0", true },
        { "1.0.4.0",     "1.0.4.0",     false },
        { "1.0.4",       "1.0.4.0",     false },
        { "01.0.4.0",    "1.0.4.0",     false },    // the same number
        { "1.0.3.0",     "1.0.4.0",     false },
        // Offered by their concatenated digits (10100 > 1100, 10310 > 1040), older part by part.
        { "1.0.10.0",    "1.1.0.0",     false },
        { "1.0.10.0",    "2.0.0.0",     false },
        { "1.0.3.10",    "1.0.4.0",     false },
        // A beta is older than its release, and newer than the release before it.
        { "1.0.4.0",     "1.0.4.0 beta 2", true },
        { "1.0.4.0",     "1.0.4.0beta",    true },
        { "1.0.3.0",     "1.0.4.0 beta 2", false },
        { "1.0.4.0 beta", "1.0.3.0",       false },  // a signed version is never a beta
        // Malformed on either side: never newer.
        { "",            "1.0.4.0",     false },
        { "1..5.0",      "1.0.4.0",     false },
        { "1.0.5.",      "1.0.4.0",     false },
        { ".1.0.5",      "1.0.4.0",     false },
        { "1.0.5.0.0",   "1.0.4.0",     false },
        { "1.0.5.0.",    "1.0.4.0",     false },
        { "1.0.5a.0",    "1.0.4.0",     false },
        { "1.0.+5.0",    "1.0.4.0",     false },
        { "1.0.-5.0",    "1.0.4.0",     false },
        { " 1.0.5.0",    "1.0.4.0",     false },
        { "1.0.\xd9\xa5.0", "1.0.4.0",  false },    // an Arabic-Indic five
        { "4294967296.0.0.0", "1.0.4.0", false },   // over 32 bits
        { "99999999999999999999.0.0.0", "1.0.4.0", false },
        { "1.0.5.0",     "",            false },
        { "1.0.5.0",     "beta",        false },
        { "1.0.5.0",     "1.0.x.0",     false },
        { "1.0.5.0",     "1.0.4.0.0",   false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion (juce::String::fromUTF8 (c.signedVersion), c.runningVersion), c.newer)
            << "\"" << c.signedVersion << "\" over \"" << c.runningVersion << "\"";
}
