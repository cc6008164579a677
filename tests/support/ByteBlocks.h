#pragma once

/*  Blocks of bytes for tests that build files by hand. */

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

/** One RIFF chunk: identifier, little-endian size, data and the pad byte after odd data. */
inline void appendChunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& data)
{
    out.write (type, 4);
    out.writeInt ((int) data.getSize());
    out << data;

    if (data.getSize() % 2 != 0)
        out.writeByte (0);
}
