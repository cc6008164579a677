#pragma once

#include <juce_core/juce_core.h>

/** A block of the given byte values. */
inline juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto v : values)
        block.append (&v, 1);

    return block;
}

/** A block of a C string's bytes, without its terminating zero. */
inline juce::MemoryBlock text (const char* s)    { return juce::MemoryBlock (s, strlen (s)); }
