/*
 * Reads a document file's bytes and decodes them as text. Each function gives an empty optional,
 * not a message, when it fails.
 */
#include "release/DocumentText.h"

#include "common/Utf8Text.h"

using namespace juce;

std::optional<String> decodeDocumentText (const MemoryBlock& bytes)
{
    auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    // The byte order mark is dropped before the checks, so a file holding only a mark decodes to
    // empty text.
    if (size >= 3 && memcmp (data, "\xef\xbb\xbf", 3) == 0)
    {
        data += 3;
        size -= 3;
    }

    if (size == 0)
        return String();

    // NUL bytes are refused even though they are valid UTF-8.
    if (! isValidUtf8 (data, size) || memchr (data, 0, size) != nullptr)
        return {};

    return String::fromUTF8 (data, (int) size);
}

std::optional<MemoryBlock> readDocumentBytes (const File& file)
{
    MemoryBlock bytes;

    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return {};

    return bytes;
}
