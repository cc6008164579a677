#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The text of a manifest or a CUE sheet: UTF-8 without NUL bytes, after an optional byte order
    mark; nothing when the bytes are not such text.
*/
std::optional<juce::String> decodeDocumentText (const juce::MemoryBlock& bytes);

/** The bytes of a manifest or a CUE sheet, or nothing when the file cannot be read. */
std::optional<juce::MemoryBlock> loadDocument (const juce::File& file);

/** Why a whole document cannot be used when loadDocument() gave nothing. */
juce::String getUnreadableDocumentText (const juce::File& file);
