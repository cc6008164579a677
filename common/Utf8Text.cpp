/*
 * Checks and repairs UTF-8 one sequence at a time. validSequenceLength decodes the sequence at a
 * position and returns its length, or 0 when it is broken. isValidUtf8 stops at the first 0, and
 * repairUtf8 patches the byte there and steps on.
 */
#include "common/Utf8Text.h"

using namespace juce;

namespace
{
    /** Length of the valid UTF-8 sequence at text[0], or 0 when it is broken. */
    size_t validSequenceLength (const uint8* text, size_t available) noexcept
    {
        const auto lead = text[0];

        if (lead < 0x80)
            return 1;

        size_t length = 0;
        uint32 codePoint = 0;

        // The lead byte's high bits give the length: 110xxxxx means two bytes, 1110xxxx three and
        // 11110xxx four. A stray continuation byte, or 0xf8 and above, is broken.
        if      ((lead & 0xe0) == 0xc0)  { length = 2; codePoint = lead & 0x1fu; }
        else if ((lead & 0xf0) == 0xe0)  { length = 3; codePoint = lead & 0x0fu; }
        else if ((lead & 0xf8) == 0xf0)  { length = 4; codePoint = lead & 0x07u; }
        else                             return 0;

        if (length > available)
            return 0;

        for (size_t i = 1; i < length; ++i)
        {
            if ((text[i] & 0xc0) != 0x80)
                return 0;

            codePoint = (codePoint << 6) | (text[i] & 0x3fu);
        }

        // Overlong forms fail here: 0xc0 0xaf decodes to 0x2f, which is below the two-byte minimum
        // of 0x80.
        const uint32 smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };

        if (codePoint < smallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return 0;

        return length;
    }
}

bool isValidUtf8 (const void* text, size_t numBytes) noexcept
{
    const auto* bytes = static_cast<const uint8*> (text);

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = validSequenceLength (bytes + i, numBytes - i);

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}

bool repairUtf8 (MemoryBlock& text)
{
    auto* bytes = static_cast<uint8*> (text.getData());
    const auto size = text.getSize();
    bool changed = false;

    for (size_t i = 0; i < size;)
    {
        if (const auto length = validSequenceLength (bytes + i, size - i))
        {
            i += length;
        }
        else
        {
            // Only the lead byte is replaced, then the scan resumes at the next byte, so each
            // continuation byte of a broken sequence becomes '?' too. The size never changes.
            bytes[i++] = '?';
            changed = true;
        }
    }

    return changed;
}
