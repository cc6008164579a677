/*
 * Checks ISRC texts: hyphens are removed and the case raised first, then the whole text must match
 * isrcPattern.
 */
#include "wavwrite/IsrcCode.h"

#include <boost/regex.hpp>

juce::String normaliseIsrc (const juce::String& text)
{
    return text.removeCharacters ("-").toUpperCase().trim();
}

bool isValidIsrc (const juce::String& normalisedText)
{
    const boost::wregex pattern (isrcPattern);
    return boost::regex_match (std::wstring (normalisedText.toWideCharPointer()), pattern);
}
