#include "wavfile/RiffChunkChecks.h"

using namespace juce;

bool chunksFitInFile (const RiffChunkList& chunks)
{
    for (const auto& chunk : chunks.chunks)
        if (chunks.isWithinRiff (chunk) && chunk.id != "data"
             && chunk.size > (uint64) (chunks.fileLength - chunk.dataOffset()))
            return false;

    return true;
}

int64 getAudioBytesInFile (const RiffChunkList& chunks)
{
    const auto* data = chunks.findLast ("data");

    if (data == nullptr)
        return -1;

    return (int64) jmin (data->size, (uint64) (chunks.fileLength - data->dataOffset()));
}

StringArray getChunkWarnings (const RiffChunkList& chunks)
{
    StringArray warnings;

    for (const auto& chunk : chunks.chunks)
        if (chunk.padMissing)
            warnings.add ("The \"" + String (chunk.id) + "\" chunk has an odd size and no pad byte after it.");

    if (chunks.cutShortChunk.has_value())
        warnings.add ("The \"" + String (chunks.cutShortChunk->id) + "\" chunk at the end of the file is cut short; a copy leaves it out.");

    return warnings;
}
