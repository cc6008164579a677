#pragma once

#include <juce_core/juce_core.h>

/** Two letters, three letters or digits, two digits of the year and five digits; ASCII only. */
inline constexpr const wchar_t* isrcPattern = L"^[A-Z][A-Z][A-Z0-9][A-Z0-9][A-Z0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$";

/** Removes every hyphen-minus, upper-cases, then trims whitespace at both ends.
    Other dashes and inner whitespace stay, so they make the code invalid.
*/
juce::String normaliseIsrc (const juce::String& text);

/** True when the whole of an already normalised text is a code. */
bool isValidIsrc (const juce::String& normalisedText);

/** The texts that explain the format: in the help bubble, and when a save is refused. */
namespace IsrcTexts
{
    inline const juce::String help { "Edit the ISRC code here.\r\n\r\n"
                                     "Use CCXXXYYNNNNN, where CC is the 2-character country code (uppercase), "
                                     "XXX is the alphanumeric registrant code (uppercase), YY are the last two "
                                     "digits of the year and NNNNN is a unique 5-digit number." };

    inline const juce::String invalidFormat { "Invalid ISRC format, use CCXXXYYNNNNN, where CC is the 2-character "
                                              "country code (uppercase), XXX is the alphanumeric registrant code "
                                              "(uppercase), YY are the last two digits of the year and NNNNN is a "
                                              "unique 5-digit number." };
}
