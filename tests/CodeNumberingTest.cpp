/*
 * Checks numberCodes, which takes a first code and a count and fills an array with consecutive
 * codes, or fails with a non-empty error message.
 */
#include "release/CodeNumbering.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (CodeNumbering, CodesRiseInTheirLastFiveDigits)
{
    struct Case { const char* first; int count; bool ok; const char* codes; };

    // Input is normalised by dropping hyphens and raising case. Only the last five digits count
    // up, carrying within them, as in 00099 to 00100. A run that would pass 99999 fails, as does a
    // code of the wrong length or one with a letter among its final digits.
    const Case cases[] =
    {
        { "GBABC2400001",     3, true,  "GBABC2400001|GBABC2400002|GBABC2400003" },
        { "gb-abc-24-00009",  2, true,  "GBABC2400009|GBABC2400010" },
        { "GBABC2499998",     2, true,  "GBABC2499998|GBABC2499999" },
        { "GBA1C2400099",     2, true,  "GBA1C2400099|GBA1C2400100" },
        { "GBABC2400001",     0, true,  "" },
        { "GBABC2499999",     2, false, "" },
        { "GBABC2490000", 10001, false, "" },
        { "GBABC24001",       2, false, "" },
        { "GBABC24000O1",     2, false, "" },
        { "",                 1, false, "" },
    };

    for (const auto& c : cases)
    {
        // Seeded with a stale entry to show that the array is emptied on failure and replaced by
        // the codes on success.
        StringArray codes { "left over" };
        const auto result = numberCodes (c.first, c.count, codes);
        EXPECT_EQ (result.wasOk(), c.ok) << c.first << " x" << c.count;
        EXPECT_EQ (result.getErrorMessage().isNotEmpty(), ! c.ok) << c.first << " x" << c.count;
        EXPECT_EQ (codes.joinIntoString ("|"), c.codes) << c.first << " x" << c.count;
    }
}
