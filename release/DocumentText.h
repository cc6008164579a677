#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The text of a manifest or a CUE sheet: UTF-8 without NUL bytes, after an optional byte order
    mark; nothing when the bytes are not such text.
*/
std::optional<juce::String> decodeDocumentText (const juce::MemoryBlock& bytes);

/** The bytes of a file, or nothing when it cannot be read. */
std::optional<juce::MemoryBlock> readDocumentBytes (const juce::File& file);

/** Document::parse() of the file's bytes, with names relative to the file's folder; a Document
    whose problem says so when the file cannot be read.
*/
template <typename Document>
Document loadDocument (const juce::File& file)
{
    if (const auto bytes = readDocumentBytes (file))
        return Document::parse (*bytes, file.getParentDirectory());

    Document document;
    document.problem = "cannot read " + file.getFullPathName();
    return document;
}
