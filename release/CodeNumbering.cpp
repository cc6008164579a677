/*
 * Numbers consecutive codes from a first one: all but its last five characters stay, and the last
 * five digits count up by one, zero-padded.
 */
#include "release/CodeNumbering.h"

#include "wavwrite/IsrcCode.h"

using namespace juce;

namespace
{
    constexpr int designationDigits = 5;
    constexpr int lastDesignation = 99999;
}

Result numberCodes (const String& firstCode, int count, StringArray& codes)
{
    codes.clear();
    const auto code = normaliseIsrc (firstCode);

    if (! isValidIsrc (code))
        return Result::fail (IsrcTexts::invalidFormat);

    const auto stem = code.dropLastCharacters (designationDigits);
    const auto first = code.getLastCharacters (designationDigits).getIntValue();
    // A count of zero or less makes last one below first, so no code is added and the result is
    // ok.
    const auto last = first + jmax (0, count) - 1;

    // E.g. first 99998 with count 3 gives last 100000, which fails.
    if (last > lastDesignation)
        return Result::fail ("The codes from " + code + " run past " + stem + String (lastDesignation) + ": "
                             + String (count) + " codes need numbers up to " + String (last) + ".");

    for (auto number = first; number <= last; ++number)
        codes.add (stem + String (number).paddedLeft ('0', designationDigits));

    return Result::ok();
}
