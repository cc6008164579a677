#include "wavwrite/CopyLoop.h"

#include "wavfile/WavReader.h"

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
    // The reader's file is looked at after every step, so that a copy stops soon after the file
    // fails instead of writing a block's worth of JUCE's silence.
    constexpr int64 stepBytes = 1 << 20;
    const auto bytesPerFrame = jmax ((int64) 1, (int64) (reader.numChannels * reader.bitsPerSample / 8));
    const auto stepFrames = jmax ((int64) 1, stepBytes / bytesPerFrame);

    const auto copyBlock = [&] (int64 start, int64 frames)
    {
        for (const auto end = start + frames; start < end;)
        {
            const auto numFrames = jmin (stepFrames, end - start);

            if (! writer.writeFromAudioReader (reader, start, numFrames) || ! hasReadAllAudio (reader))
                return false;

            start += numFrames;
        }

        return true;
    };

    return copyInBlocks (reader.lengthInSamples, copyBlock, reportProgress, shouldStop);
}
