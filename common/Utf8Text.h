#pragma once

#include <juce_core/juce_core.h>

/*  Strict UTF-8, as the framework's text decoding needs it: it checks little itself, so an
    overlong sequence can decode to '<' or '&' behind a scan of the raw bytes, and a sequence
    cut off at the end makes it read past the text.
*/

/** True when every byte belongs to a complete, shortest-form sequence of a Unicode scalar value. */
bool isValidUtf8 (const void* text, size_t numBytes) noexcept;

/** Each byte of a broken, overlong or incomplete sequence becomes '?'; true if anything changed. */
bool repairUtf8 (juce::MemoryBlock& text);
