#include "wavwrite/IsrcCode.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (IsrcCode, NormalisesAndChecksTypedTexts)
{
    struct Case { const char* typedUtf8; const char* normalisedUtf8; bool valid; };

    const Case cases[] =
    {
        { "GBABC2400001",           "GBABC2400001",         true  },
        { "gb-abc-24-00001",        "GBABC2400001",         true  },   // hyphens and case
        { "Gb-AbC-24-00001",        "GBABC2400001",         true  },
        { "GB1232400001",           "GB1232400001",         true  },   // digits in the registrant code
        { "  GBABC2400001 \t\r\n",  "GBABC2400001",         true  },   // outer whitespace
        { "-GBABC2400001-",         "GBABC2400001",         true  },
        { " - GBABC2400001",        "GBABC2400001",         true  },   // trimmed after the hyphen goes
        { "GB ABC 24 00001",        "GB ABC 24 00001",      false },   // inner spaces stay
        { "GBABC240000",            "GBABC240000",          false },   // 11 characters
        { "GBABC24000011",          "GBABC24000011",        false },   // 13 characters
        { "1BABC2400001",           "1BABC2400001",         false },   // digit in position 1
        { "G1ABC2400001",           "G1ABC2400001",         false },   // digit in position 2
        { "GBABCX400001",           "GBABCX400001",         false },   // letter in the year
        { "GBABC24O0001",           "GBABC24O0001",         false },   // letter O for a zero
        { "GBABC240000A",           "GBABC240000A",         false },   // letter at the end
        { "GB_ABC2400001",          "GB_ABC2400001",        false },   // other punctuation
        { "GB\xe2\x80\x93" "ABC2400001", "GB\xe2\x80\x93" "ABC2400001", false }, // en dash stays
        { "",                       "",                     false },
        { "   ",                    "",                     false },
        { "---",                    "",                     false },
        { "GB\xc3\x84" "BC2400001", "GB\xc3\x84" "BC2400001", false }, // A with diaeresis
        { "\xce\x93" "BABC2400001", "\xce\x93" "BABC2400001", false }, // Greek capital gamma
        { "GBABC24\xef\xbc\x90" "0001", "GBABC24\xef\xbc\x90" "0001", false }, // full-width zero
        { "GBABC24\xd9\xa0" "0001", "GBABC24\xd9\xa0" "0001", false }, // Arabic-Indic zero
        { "GBABC2400001\n2",        "GBABC2400001\n2",      false },   // the pattern anchors the whole text
    };

    for (const auto& c : cases)
    {
        const auto normalised = normaliseIsrc (String::fromUTF8 (c.typedUtf8));
        EXPECT_EQ (normalised, String::fromUTF8 (c.normalisedUtf8)) << c.typedUtf8;
        EXPECT_EQ (isValidIsrc (normalised), c.valid) << c.typedUtf8;
    }
}

TEST (IsrcCode, TextsExplainTheFormat)
{
    EXPECT_TRUE (IsrcTexts::help.startsWith ("Edit the ISRC code here.\r\n\r\nUse CCXXXYYNNNNN, where CC is"));
    EXPECT_TRUE (IsrcTexts::help.endsWith ("and NNNNN is a unique 5-digit number."));
    EXPECT_EQ (IsrcTexts::invalidFormat,
               "Invalid ISRC format, use " + IsrcTexts::help.fromFirstOccurrenceOf ("Use ", false, false));
}
