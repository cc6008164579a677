#include "wavwrite/CopyLoop.h"

using namespace juce;

CopyOutcome copyAudio (AudioFormatReader& reader, AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop)
{
    const auto length = reader.lengthInSamples;
    reportProgress (0.0);

    for (int64 done = 0; done < length;)
    {
        if (shouldStop())
            return CopyOutcome::stopped;

        const auto blockFrames = jmin (copyBlockFrames, length - done);

        if (! writer.writeFromAudioReader (reader, done, blockFrames))
            return CopyOutcome::failed;

        done += blockFrames;
        reportProgress ((double) done / (double) length);
    }

    return CopyOutcome::completed;
}
