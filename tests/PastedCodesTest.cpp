/*
 * Checks that splitPastedCodes turns pasted text into one code per row, taking the first
 * tab-separated cell of each row, trimming the spaces around it and accepting LF, CRLF or CR line
 * ends.
 */
#include "release/PastedCodes.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (PastedCodes, OneCodePerLineOfAColumn)
{
    struct Case { const char* what; const char* text; const char* codes; };

    const Case cases[] =
    {
        { "LF, last line ended",       "GBABC2400001\nGBABC2400002\n",          "GBABC2400001|GBABC2400002" },
        { "CRLF, as on Windows",       "GBABC2400001\r\nGBABC2400002\r\n",      "GBABC2400001|GBABC2400002" },
        { "CR, as old Mac tools",      "GBABC2400001\rGBABC2400002",            "GBABC2400001|GBABC2400002" },
        { "spaces around a cell",      "  GBABC2400001 \nGBABC2400002  ",       "GBABC2400001|GBABC2400002" },
        { "first cell of a row empty", "GBABC2400001\n\tGBABC2400002",         "GBABC2400001|" },
        { "several columns: first",    "GBABC2400001\tIntro\nGBABC2400002\tSong", "GBABC2400001|GBABC2400002" },
        { "an empty cell keeps place", "GBABC2400001\n\nGBABC2400003\n\n\n",    "GBABC2400001||GBABC2400003" },
        { "one code",                  "gb-abc-24-00001",                       "gb-abc-24-00001" },
        { "nothing",                   "",                                      "" },
    };

    // Joining with "|" makes empty entries visible: "GBABC2400001||GBABC2400003" shows an empty
    // row kept in its place while the trailing blank lines add nothing. An empty input joins to ""
    // whether the result holds no entry or one empty entry, so that row cannot tell the two apart.
    for (const auto& c : cases)
        EXPECT_EQ (splitPastedCodes (c.text).joinIntoString ("|"), c.codes) << c.what;
}
