#include "wavwrite/DataChunkCopy.h"

using namespace juce;

CopyOutcome copyDataBytes (InputStream& source, int64 dataOffset, int64 numFrames, int bytesPerFrame,
                           OutputStream& destination,
                           const std::function<void (double)>& reportProgress,
                           const std::function<bool()>& shouldStop)
{
    constexpr int64 bufferSize = 1 << 20;
    HeapBlock<char> buffer ((size_t) bufferSize);

    if (! source.setPosition (dataOffset))
        return CopyOutcome::failed;

    const auto copyBlock = [&] (int64, int64 frames)
    {
        for (auto remaining = frames * bytesPerFrame; remaining > 0;)
        {
            const auto chunk = (int) jmin (bufferSize, remaining);

            // A source that shrinks during the save ends it, rather than filling the copy with silence.
            if (source.read (buffer, chunk) != chunk || ! destination.write (buffer, (size_t) chunk))
                return false;

            remaining -= chunk;
        }

        return true;
    };

    return copyInBlocks (numFrames, copyBlock, reportProgress, shouldStop);
}
