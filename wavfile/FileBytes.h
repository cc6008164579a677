#pragma once

#include <juce_core/juce_core.h>

/** Reads exactly numBytes of the file from offset into destination, replacing what it held;
    false when the file cannot be opened or holds fewer bytes there.
*/
bool readFileBytes (const juce::File& file, juce::int64 offset, size_t numBytes, juce::MemoryBlock& destination);
