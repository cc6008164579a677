#include "wavwrite/RiffChunkList.h"

using namespace juce;

namespace
{
    std::string readId (InputStream& input)
    {
        char id[4] = {};
        return input.read (id, 4) == 4 ? std::string (id, 4) : std::string();
    }
}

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

    const auto form = readId (input);
    list.isRF64 = form == "RF64";

    if (! list.isRF64 && form != "RIFF")
        return {};

    list.riffSize = (uint32) input.readInt();

    if (readId (input) != "WAVE")
        return {};

    uint64 rf64DataSize = 0;

    if (list.isRF64)
    {
        if (readId (input) != "ds64" || (uint32) input.readInt() < 28)
            return {};

        list.riffSize = (uint64) input.readInt64();
        rf64DataSize = (uint64) input.readInt64();
    }

    const auto riffEnd = (int64) jmin (list.riffSize + 8, (uint64) std::numeric_limits<int64>::max());
    const auto end = jmin (list.fileLength, riffEnd);

    for (int64 position = 12; position + 8 <= end;)
    {
        input.setPosition (position);

        RiffChunk chunk;
        chunk.headerOffset = position;
        chunk.id = readId (input);
        chunk.size = (uint32) input.readInt();

        if (list.isRF64 && chunk.id == "data" && chunk.size == 0xffffffff)
            chunk.size = rf64DataSize;

        const auto runsPastTheFile = chunk.size >= (uint64) list.fileLength;
        position = chunk.end();
        list.chunks.push_back (std::move (chunk));

        if (runsPastTheFile)
            break;
    }

    return list;
}
