#include "wavfile/RiffChunkList.h"

#include <algorithm>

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

    /** How much a chunk header looks like one: 2 for four printable characters and (but for a data
        chunk) a size that fits before end, 1 for the characters alone, 0 otherwise.
    */
    int getHeaderLikeness (const char* header, int64 position, int64 end)
    {
        for (int i = 0; i < 4; ++i)
            if (header[i] < 0x20 || header[i] > 0x7e)
                return 0;

        const auto fits = memcmp (header, "data", 4) == 0 || ByteOrder::littleEndianInt (header + 4) <= (uint64) (end - position - 8);
        return fits ? 2 : 1;
    }

    /** Walks the chunk headers from start while a whole one lies before end. A non-zero
        rf64DataSize is the size of every "data" chunk. With toleratePads, a header that starts on
        an odd-sized chunk's non-zero pad byte is taken where it looks more like one than the header after it.
    */
    void walkChunks (InputStream& stream, int64 streamLength, int64 start, int64 end, uint64 rf64DataSize,
                     bool toleratePads, std::vector<RiffChunk>& chunks, bool& failed)
    {
        for (auto position = start; position + 8 <= end;)
        {
            char header[8];

            if (! readAt (stream, streamLength, position, header, 8, failed))
                return;

            if (const auto likeness = getHeaderLikeness (header, position, end);
                toleratePads && likeness < 2 && ! chunks.empty() && (chunks.back().size & 1) != 0)
            {
                char unpadded[8];

                if (! readAt (stream, streamLength, position - 1, unpadded, 8, failed))
                    return;

                if (unpadded[0] != 0 && getHeaderLikeness (unpadded, position - 1, end) > likeness)
                {
                    chunks.back().padMissing = true;
                    position -= 1;
                    memcpy (header, unpadded, sizeof (header));
                }
            }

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

    /** A last chunk that runs past the end of the file after the audio: a transfer cut short. */
    void setAsideCutShortChunk (RiffChunkList& list)
    {
        if (list.chunks.size() < 2)
            return;

        const auto& last = list.chunks.back();
        const auto hasDataBefore = std::any_of (list.chunks.begin(), list.chunks.end() - 1,
                                                [] (const RiffChunk& chunk) { return chunk.id == "data"; });

        if (last.id != "data" && hasDataBefore && last.size > (uint64) (list.fileLength - last.dataOffset()))
        {
            list.cutShortChunk = last;
            list.chunks.pop_back();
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
    walkChunks (stream, list.fileLength, 12, list.fileLength, rf64DataSize, true, list.chunks, list.readFailed);
    setAsideCutShortChunk (list);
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
    walkChunks (stream, stream.getTotalLength(), start, end, 0, false, subChunks, failed);
    return ! failed;
}
