/*
 * Checks findPlainNameFault, which judges a single file name under POSIX or Windows rules. Each
 * row gives, per rule set, a fragment that the returned fault text must contain, or an empty text
 * when the name must be accepted. Only that fragment is pinned, so the rest of each message can be
 * reworded freely. Both rule sets are run for each name.
 */
#include "common/PlainFileName.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (PlainFileName, EachSystemsRulesForTheNameOfACopy)
{
    // The fault each system's rules find, as a part of it; an empty text for a name they take.
    struct Case { const char* name; const char* posixFault; const char* windowsFault; };

    // Under the Windows rules, device names match in any letter case and before the first dot, as
    // "aux.tar.gz" gives AUX; a space before that dot still counts, as "NUL .wav" does. COM0 to
    // COM9 and LPT1 to LPT9 are devices, while COM10 and CONSOLE are not. A backslash, ":", "?" or
    // a control byte is a fault only under the Windows rules.
    const Case cases[] =
    {
        { "Take 1.wav",         "",                  "" },
        { "~t1.wav",            "",                  "" },
        { "Caf\xc3\xa9.wav",    "",                  "" },
        { ".hidden.wav",        "",                  "" },
        { "COM10.wav",          "",                  "" },
        { "CONSOLE.wav",        "",                  "" },
        { "",                   "is empty",          "is empty" },
        { ".",                  "names a folder",    "names a folder" },
        { "..",                 "names a folder",    "names a folder" },
        { "sub/x.wav",          "folder separator",  "folder separator" },
        { "sub\\x.wav",         "",                  "folder separator" },
        { "C:x.wav",            "",                  "holds \":\"" },
        { "x.wav::$DATA",       "",                  "holds \":\"" },
        { "x?.wav",             "",                  "does not allow" },
        { "x\x01.wav",          "",                  "does not allow" },
        { "CON",                "",                  "device CON" },
        { "con.wav",            "",                  "device CON" },
        { "Prn.Wav",            "",                  "device PRN" },
        { "aux.tar.gz",         "",                  "device AUX" },
        { "NUL .wav",           "",                  "device NUL" },
        { "com0.wav",           "",                  "device COM0" },
        { "COM9",               "",                  "device COM9" },
        { "lpt1.wav",           "",                  "device LPT1" },
        { "LPT9.WAV",           "",                  "device LPT9" },
        { "x.wav.",             "",                  "ends with \".\"" },
        { "x.wav ",             "",                  "ends with a space" },
    };

    for (const auto& c : cases)
    {
        // The names are read as UTF-8, so the accented row reaches the check as text rather than
        // as separate bytes.
        const auto name = String::fromUTF8 (c.name);

        for (const auto& [rules, expected] : { std::pair (FileNameRules::posix, c.posixFault),
                                               std::pair (FileNameRules::windows, c.windowsFault) })
        {
            const auto fault = findPlainNameFault (name, rules);
            const auto what = name + (rules == FileNameRules::windows ? " (Windows)" : " (POSIX)");
            // An empty expected text demands an empty fault, and any other text only needs to
            // appear inside the fault. The fault itself is streamed, so a failure shows the whole
            // message.
            EXPECT_TRUE (String (expected).isEmpty() ? fault.isEmpty() : fault.contains (expected)) << what << ": " << fault;
        }
    }
}
