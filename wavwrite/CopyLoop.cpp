#include "wavwrite/CopyLoop.h"

#include "editor/WavFileOpening.h"

using namespace juce;

CopyOutcome copyInBlocks (int64 numFrames,
                          const std::function<bool (int64, int64)>& copyBlock,
                          const std::function<void (double)>& reportProgress,
                          const std::function<bool()>& shouldStop)
{
    reportProgress (0.0);

    for (int64 done = 0; done < numFrames;)
    {
        if (shouldStop())
            return CopyOutcome::stopped;

        const auto blockFrames = jmin (copyBlockFrames, numFrames - done);

        if (! copyBlock (done, blockFrames))
            return CopyOutcome::failed;

        done += blockFrames;
        reportProgress ((double) done / (double) numFrames);
    }

    return CopyOutcome::completed;
}

CopyOutcome copyAudio (AudioFormatReader& reader, AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop)
{
    return copyInBlocks (reader.lengthInSamples,
                         [&] (int64 start, int64 frames)
                         {
                             return writer.writeFromAudioReader (reader, start, frames) && hasReadAllAudio (reader);
                         },
                         reportProgress, shouldStop);
}
