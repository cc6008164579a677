/*
 * Walks the chunk headers of a RIFF or RF64 WAVE file without reading their contents. It finds how
 * many audio bytes the last data chunk really has in the file, and whether any other chunk claims
 * more bytes than the file holds. A stream of any other form, or an RF64 file without a proper
 * ds64 chunk first, gets the result as constructed.
 */
#include "editor/RiffChunkScan.h"

using namespace juce;

namespace
{
    constexpr int chunkName (const char* name) noexcept
    {
        return (int) ByteOrder::littleEndianInt (name);
    }
}

RiffChunkScan RiffChunkScan::scan (InputStream& stream)
{
    RiffChunkScan result;
    const auto fileLength = stream.getTotalLength();

    stream.setPosition (0);
    const auto form = stream.readInt();
    // Read unsigned, so a size of 2 GiB or more stays positive.
    const auto riffSize = (int64) (uint32) stream.readInt();

    if ((form != chunkName ("RIFF") && form != chunkName ("RF64")) || stream.readInt() != chunkName ("WAVE"))
        return result;

    auto end = riffSize;
    int64 rf64DataSize = -1;

    if (form == chunkName ("RF64"))
    {
        // The ds64 chunk must come first; without it JUCE reads nothing.
        if (stream.readInt() != chunkName ("ds64") || (uint32) stream.readInt() < 28)
            return result;

        end = stream.readInt64();
        rf64DataSize = stream.readInt64();
        // Back to just after "WAVE", so the walk passes over ds64 as an ordinary chunk.
        stream.setPosition (12);
    }

    // The RIFF size counts from byte 8, so a size of 1000 in a 2000-byte file ends the walk at
    // 1008. A negative size, or one that reaches past the file, is replaced by the file's length.
    end = (end < 0 || end > fileLength - 8) ? fileLength : end + 8;

    for (auto position = stream.getPosition(); position + 8 <= end; )
    {
        stream.setPosition (position);
        const auto type = stream.readInt();
        auto size = (int64) (uint32) stream.readInt();
        const auto start = position + 8;

        if (type == chunkName ("data"))
        {
            if (rf64DataSize > 0)
                size = rf64DataSize;

            // A cut-short data chunk is allowed, but only the bytes really in the file count.
            size = jlimit ((int64) 0, fileLength - start, size);
            result.audioBytesInFile = size;
        }
        else if (start + size > fileLength)
        {
            result.chunkSizesFit = false;
            return result;
        }

        // A chunk of odd size is followed by one pad byte.
        position = start + size + (size & 1);
    }

    return result;
}
