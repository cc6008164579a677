#include "wavfile/RiffChunkList.h"

using namespace juce;

namespace
{
    /** Reads exactly numBytes at the position. A short read is a failure unless the stream
        ended there; after a failure nothing touches the stream again.
    */
    bool readAt (InputStream& stream, int64 streamLength, int64 position, char* buffer, int numBytes, bool& failed)
    {
        if (! stream.setPosition (position))
        {
            failed = true;
            return false;
        }

        const auto numRead = stream.read (buffer, numBytes);

        if (numRead < numBytes && position + jmax (0, numRead) < streamLength)
            failed = true;

        return numRead == numBytes;
    }

    /** Walks the chunk headers from start while a whole one lies before end. A non-zero
        rf64DataSize is the size of every "data" chunk.
    */
    void walkChunks (InputStream& stream, int64 streamLength, int64 start, int64 end, uint64 rf64DataSize,
                     std::vector<RiffChunk>& chunks, bool& failed)
    {
        for (auto position = start; position + 8 <= end;)
        {
            char header[8];

            if (! readAt (stream, streamLength, position, header, 8, failed))
                return;

            RiffChunk chunk;
            chunk.headerOffset = position;
            chunk.id = std::string (header, 4);
            chunk.size = ByteOrder::littleEndianInt (header + 4);

            if (rf64DataSize > 0 && chunk.id == "data")
                chunk.size = rf64DataSize;

            const auto runsPastTheEnd = chunk.size > (uint64) (end - chunk.dataOffset());
            position = chunk.end();
            chunks.push_back (std::move (chunk));

            if (runsPastTheEnd)
                return;
        }
    }
}

int64 RiffChunkList::riffEnd() const noexcept
{
    return riffSize >= (uint64) fileLength ? fileLength : jmin (fileLength, (int64) riffSize + 8);
}

const RiffChunk* RiffChunkList::findFirst (const std::string& id) const
{
    for (const auto& chunk : chunks)
        if (isWithinRiff (chunk) && chunk.id == id)
            return &chunk;

    return nullptr;
}

const RiffChunk* RiffChunkList::findLast (const std::string& id) const
{
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        if (isWithinRiff (*it) && it->id == id)
            return &*it;

    return nullptr;
}

const RiffChunk* RiffChunkList::lastChunk() const
{
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        if (isWithinRiff (*it))
            return &*it;

    return nullptr;
}

RiffChunkList readRiffChunkList (InputStream& stream)
{
    RiffChunkList list;
    list.fileLength = stream.getTotalLength();

    char header[36];

    if (! readAt (stream, list.fileLength, 0, header, 12, list.readFailed))
        return list;

    const auto form = std::string (header, 4);
    list.isRF64 = form == "RF64";

    if ((! list.isRF64 && form != "RIFF") || std::string (header + 8, 4) != "WAVE")
        return list;

    list.riffSize = ByteOrder::littleEndianInt (header + 4);
    uint64 rf64DataSize = 0;

    if (list.isRF64)
    {
        if (! readAt (stream, list.fileLength, 12, header + 12, 24, list.readFailed)
             || std::string (header + 12, 4) != "ds64" || ByteOrder::littleEndianInt (header + 16) < 28)
            return list;

        list.riffSize = ByteOrder::littleEndianInt64 (header + 20);

        // JUCE reads it as a signed size and ignores it unless it is above 0.
        if (const auto dataSize = (int64) ByteOrder::littleEndianInt64 (header + 28); dataSize > 0)
            rf64DataSize = (uint64) dataSize;
    }

    list.isWave = true;
    walkChunks (stream, list.fileLength, 12, list.fileLength, rf64DataSize, list.chunks, list.readFailed);
    return list;
}

RiffChunkList readRiffChunkList (const File& file)
{
    FileInputStream input (file);

    if (input.failedToOpen())
        return {};

    return readRiffChunkList (input);
}

bool readSubChunks (InputStream& stream, int64 start, int64 end, std::vector<RiffChunk>& subChunks)
{
    bool failed = false;
    walkChunks (stream, stream.getTotalLength(), start, end, 0, subChunks, failed);
    return ! failed;
}
