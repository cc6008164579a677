#include "common/Utf8Text.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (Utf8Text, RepairsOnlyBrokenUtf8)
{
    struct Case { MemoryBlock input, expected; bool changed; };

    const Case cases[] =
    {
        { text ("plain ASCII"),                          text ("plain ASCII"),             false },
        { text ("caf\xc3\xa9"),                          text ("caf\xc3\xa9"),             false },   // valid two-byte é
        { text ("\xf0\x9f\x8e\xb5"),                     text ("\xf0\x9f\x8e\xb5"),        false },   // valid four-byte
        { text ("caf\xe9"),                              text ("caf?"),                    true },    // Latin-1 é at the end
        { text ("\xe9t\xe9 x"),                          text ("?t? x"),                   true },
        { bytes ({ 'a', 0xe2, 0x82 }),                   text ("a??"),                     true },    // cut-off sequence
        { bytes ({ 0xc3, 0, 'x' }),                      bytes ({ '?', 0, 'x' }),          true },    // lead byte before a zero
        { text ("\xc0\xaf"),                             text ("??"),                      true },    // overlong
        { text ("\xed\xa0\x80"),                         text ("???"),                     true },    // surrogate
        { text ("\x96\xc1\xc3\xd0"),                     text ("????"),                    true },
    };

    for (const auto& c : cases)
    {
        // A copy, because repairUtf8 changes its argument in place and the untouched input is
        // still needed for the isValidUtf8 check.
        auto block = c.input;
        EXPECT_EQ (repairUtf8 (block), c.changed) << c.input.toString();
        EXPECT_EQ (block, c.expected) << c.input.toString();
        // Ties the two functions together: a block is valid exactly when repairing it changes
        // nothing.
        EXPECT_EQ (isValidUtf8 (c.input.getData(), c.input.getSize()), ! c.changed) << c.input.toString();
    }
}
