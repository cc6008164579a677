/*
 * Walks the top-level chunks of a RIFF or RF64 WAVE stream once. It records whether the sizes of
 * chunks other than data fit, how many data bytes are really present, and whether a read fell
 * short. The header, and for RF64 the ds64 chunk, gives the end of the walk; each chunk then moves
 * the position past its size and pad byte. A chunk that does not fit ends the walk at once.
 */
#include "wavfile/RiffChunkScan.h"

using namespace juce;

namespace
{
    constexpr int chunkName (const char* name) noexcept
    {
        return (int) ByteOrder::littleEndianInt (name);
    }

    int readInt (const char* bytes) noexcept
    {
        return (int) ByteOrder::littleEndianInt (bytes);
    }
}

RiffChunkScan RiffChunkScan::scan (InputStream& stream)
{
    RiffChunkScan result;
    const auto fileLength = stream.getTotalLength();

    // Every read is checked: a file stream whose read has failed must not be read or moved again.
    const auto readAt = [&] (int64 position, char* buffer, int numBytes)
    {
        if (! stream.setPosition (position))
            return false;

        const auto numRead = stream.read (buffer, numBytes);

        // A short read counts as a failure only when the stream holds more bytes at that position.
        // A read that runs into the end of the file just ends the walk.
        if (numRead < numBytes && position + numRead < fileLength)
            result.readFailed = true;

        return numRead == numBytes;
    };

    char header[36];

    if (! readAt (0, header, 12))
        return result;

    const auto form = readInt (header);
    // The size is read as unsigned 32 bits, so sizes above 2^31 stay positive.
    const auto riffSize = (int64) (uint32) readInt (header + 4);

    if ((form != chunkName ("RIFF") && form != chunkName ("RF64")) || readInt (header + 8) != chunkName ("WAVE"))
        return result;

    auto end = riffSize;
    int64 rf64DataSize = -1;

    if (form == chunkName ("RF64"))
    {
        // The ds64 chunk must come first; without it JUCE reads nothing.
        if (! readAt (12, header + 12, 24) || readInt (header + 12) != chunkName ("ds64") || (uint32) readInt (header + 16) < 28)
            return result;

        end = (int64) ByteOrder::littleEndianInt64 (header + 20);
        rf64DataSize = (int64) ByteOrder::littleEndianInt64 (header + 28);
    }

    // The walk ends 8 bytes past the RIFF size, or at the file's end when that size is negative or
    // too large. For example, a RIFF size of 1000 in a 2000-byte file gives 1008.
    end = (end < 0 || end > fileLength - 8) ? fileLength : end + 8;

    for (int64 position = 12; position + 8 <= end; )
    {
        char chunkHeader[8];

        if (! readAt (position, chunkHeader, 8))
            return result;

        const auto type = readInt (chunkHeader);
        auto size = (int64) (uint32) readInt (chunkHeader + 4);
        const auto start = position + 8;

        if (type == chunkName ("data"))
        {
            // Only a positive ds64 size replaces the chunk's own.
            if (rf64DataSize > 0)
                size = rf64DataSize;

            // A data chunk claiming more than the file holds still yields its real length. The
            // position then reaches the file's end, which stops the walk.
            size = jlimit ((int64) 0, fileLength - start, size);
            result.audioBytesInFile = size;
        }
        else if (start + size > fileLength)
        {
            result.chunkSizesFit = false;
            return result;
        }

        // An odd size skips one pad byte.
        position = start + size + (size & 1);
    }

    return result;
}
