#pragma once

#include <juce_core/juce_core.h>

/** `count` codes from `firstCode` (normalised, valid): the last five digits rise by one per code.
    Fails, with a message to show, when the first code is invalid or the numbers would run past 99999.
*/
juce::Result numberCodes (const juce::String& firstCode, int count, juce::StringArray& codes);
