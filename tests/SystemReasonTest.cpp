/*
 * Checks that systemReason reduces an operating-system error text to a fragment that fits inside a
 * sentence. Trailing spaces, period and CR LF are removed, texts without them pass unchanged, and
 * empty stays empty.
 */
#include "common/SystemReason.h"

#include <gtest/gtest.h>

TEST (SystemReason, ReadsInsideASentence)
{
    const struct { const char* given; const char* shown; } cases[] =
    {
        { "Access is denied.\r\n",                               "Access is denied" },
        { "The system cannot find the path specified. \r\n",    "The system cannot find the path specified" },
        { "Permission denied",                                  "Permission denied" },
        { "No space left on device",                            "No space left on device" },
        { "",                                                   "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (systemReason (c.given), juce::String (c.shown)) << c.given;
}
