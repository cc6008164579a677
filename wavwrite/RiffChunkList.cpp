/*
 * Lists the top-level chunks of a RIFF or RF64 WAVE file and finds them by identifier.
 * readRiffChunkList checks the form, reads ds64 for RF64, then steps through chunks via each
 * chunk's end(). The lookups return pointers into the list's own vector.
 */
#include "wavwrite/RiffChunkList.h"

using namespace juce;

const RiffChunk* RiffChunkList::findFirst (const std::string& id) const
{
    for (const auto& chunk : chunks)
        if (chunk.id == id)
            return &chunk;

    return nullptr;
}

const RiffChunk* RiffChunkList::findLast (const std::string& id) const
{
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        if (it->id == id)
            return &*it;

    return nullptr;
}

std::optional<RiffChunkList> readRiffChunkList (const File& file)
{
    FileInputStream input (file);

    if (input.failedToOpen())
        return {};

    RiffChunkList list;
    list.fileLength = input.getTotalLength();

    // A file stream whose read has failed must not be read or moved again: every read is checked.
    const auto readAt = [&input] (int64 position, char* buffer, int numBytes)
    {
        return input.setPosition (position) && input.read (buffer, numBytes) == numBytes;
    };

    char header[36];

    if (! readAt (0, header, 12))
        return {};

    const auto form = std::string (header, 4);
    list.isRF64 = form == "RF64";

    if ((! list.isRF64 && form != "RIFF") || std::string (header + 8, 4) != "WAVE")
        return {};

    list.riffSize = ByteOrder::littleEndianInt (header + 4);
    uint64 rf64DataSize = 0;

    if (list.isRF64)
    {
        // In RF64, ds64 must come first and hold at least 28 bytes, covering the 64-bit RIFF size
        // at offset 20 and the data size at 28.
        if (! readAt (12, header + 12, 24) || std::string (header + 12, 4) != "ds64"
             || ByteOrder::littleEndianInt (header + 16) < 28)
            return {};

        list.riffSize = ByteOrder::littleEndianInt64 (header + 20);
        rf64DataSize = ByteOrder::littleEndianInt64 (header + 28);
    }

    // riffSize + 8 is where the form ends, clamped so it cannot overflow int64. With riffSize 1000
    // and a 2000-byte file, end is 1008.
    const auto riffEnd = (int64) jmin (list.riffSize + 8, (uint64) std::numeric_limits<int64>::max());
    const auto end = jmin (list.fileLength, riffEnd);

    for (int64 position = 12; position + 8 <= end;)
    {
        char chunkHeader[8];

        if (! readAt (position, chunkHeader, 8))
            return {};

        RiffChunk chunk;
        chunk.headerOffset = position;
        chunk.id = std::string (chunkHeader, 4);
        chunk.size = ByteOrder::littleEndianInt (chunkHeader + 4);

        // An RF64 data size of 0xffffffff means the real size is in ds64.
        if (list.isRF64 && chunk.id == "data" && chunk.size == 0xffffffff)
            chunk.size = rf64DataSize;

        // A chunk claiming at least the whole file is still listed, but the walk stops after it.
        const auto runsPastTheFile = chunk.size >= (uint64) list.fileLength;
        position = chunk.end();
        list.chunks.push_back (std::move (chunk));

        if (runsPastTheFile)
            break;
    }

    return list;
}
