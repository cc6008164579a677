#pragma once

#include <juce_core/juce_core.h>

/** Why the copy's audio is not the source's, or an empty string when every frame is the same.
    Same sample format: the bytes must be equal. A 32-bit integer source whose copy is 32-bit
    float, as the save writes it (JUCE's writer knows no 32-bit integers): each value must be the
    one the save's conversion gives. Each file is read once, in steps of a few MiB, with memory that
    does not grow with the file.
*/
juce::String findAudioDifference (const juce::File& source, const juce::File& copy);
