#pragma once

#include <juce_core/juce_core.h>

/** Why a file cannot be read as a source: a name that does not end in ".wav" is named as such,
    since the window would not offer that file at all; anything else reads as the window's
    "Error opening file: NAME.".
*/
juce::String getSourceErrorText (const juce::File& file);
