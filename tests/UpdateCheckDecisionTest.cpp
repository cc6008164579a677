/*
 * Checks decideUpdateCheck and parseLastCheckedMillis against the stored setting texts. Checks run
 * only when checkupdates is exactly "1", so any other text, even " 1" or "true", turns them off.
 * lastchecked is read like strtoll. A check is due only when more than a day has passed, and a
 * time ahead of now is not due.
 */
#include "update/UpdateCheckDecision.h"

#include <gtest/gtest.h>

namespace
{
    // A fixed instant in milliseconds, so the results never depend on the clock. day is 24 × 60 ×
    // 60 × 1000.
    constexpr juce::int64 now = 1765400000000;
    constexpr juce::int64 day = 86400000;

    struct DecisionCase
    {
        const char* checkUpdates;
        juce::String lastChecked;
        UpdateCheckDecision expected;
    };
}

TEST (UpdateCheckDecision, FollowsTheStoredTexts)
{
    // Out-of-range numbers clamp to the 64-bit limits. The huge positive value lies in the future
    // and is not due. The huge negative value is far in the past and due, with no overflow when it
    // is taken from now.
    const DecisionCase cases[] =
    {
        { "1", "0",                                  UpdateCheckDecision::runCheck },
        { "1", juce::String (now - day - 1),         UpdateCheckDecision::runCheck },
        { "1", juce::String (now - day),             UpdateCheckDecision::notDue },    // due only strictly later
        { "1", juce::String (now),                   UpdateCheckDecision::notDue },
        { "1", juce::String (now + day),             UpdateCheckDecision::notDue },    // clock went back
        { "1", "yesterday",                          UpdateCheckDecision::runCheck },  // no digits reads as 0
        { "1", "",                                   UpdateCheckDecision::runCheck },
        { "1", "  " + juce::String (now) + "abc",    UpdateCheckDecision::notDue },    // leading space, trailing junk
        { "1", "+" + juce::String (now),             UpdateCheckDecision::notDue },
        { "1", "-5",                                 UpdateCheckDecision::runCheck },
        { "1", "99999999999999999999999",            UpdateCheckDecision::notDue },    // clamped, never overflows
        { "1", "-99999999999999999999999",           UpdateCheckDecision::runCheck },
        { "2", "0",                                  UpdateCheckDecision::checksOff },
        { "0", "0",                                  UpdateCheckDecision::checksOff },
        { "true", "0",                               UpdateCheckDecision::checksOff },
        { " 1", "0",                                 UpdateCheckDecision::checksOff },
        { "", juce::String (now),                    UpdateCheckDecision::checksOff },
    };

    // The message quotes both stored texts, so a failing row can be found among the cases.
    for (const auto& c : cases)
        EXPECT_EQ (decideUpdateCheck (c.checkUpdates, c.lastChecked, now), c.expected)
            << "checkupdates=\"" << c.checkUpdates << "\" lastchecked=\"" << c.lastChecked << "\"";
}

TEST (UpdateCheckDecision, ParsesLastCheckedLikeStrtoll)
{
    // Leading white space is skipped and reading stops at the first non-digit. Text with no
    // leading number gives 0.
    EXPECT_EQ (parseLastCheckedMillis ("\t 42x"), 42);
    EXPECT_EQ (parseLastCheckedMillis ("-17"), -17);
    EXPECT_EQ (parseLastCheckedMillis ("x42"), 0);
    EXPECT_EQ (parseLastCheckedMillis ("1765400000000"), 1765400000000);
}
