/*
 * Runs every copy as a loop of bounded steps, checking for a stop before each and reporting
 * progress after it; copyAudio sizes the steps in frames and fails a step once its reader no
 * longer got all of its file.
 */
#include "wavwrite/CopyLoop.h"

#include "editor/WavFileOpening.h"

using namespace juce;

CopyOutcome copyInSteps (int64 total, int64 stepSize,
                         const std::function<bool (int64, int64)>& copyStep,
                         const std::function<void (double)>& reportProgress,
                         const std::function<bool()>& shouldStop,
                         int64 firstStepSize)
{
    jassert (stepSize > 0);
    reportProgress (0.0);

    for (int64 done = 0; done < total;)
    {
        if (shouldStop())
            return CopyOutcome::stopped;

        // With total 10, stepSize 4 and firstStepSize 3 the steps are 3, 4 and 3; a total of 0
        // runs none and completes.
        const auto count = jmin (done == 0 && firstStepSize > 0 ? jmin (firstStepSize, stepSize) : stepSize,
                                 total - done);

        if (! copyStep (done, count))
            return CopyOutcome::failed;

        done += count;
        reportProgress ((double) done / (double) total);
    }

    return CopyOutcome::completed;
}

CopyOutcome copyAudio (AudioFormatReader& reader, AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop)
{
    // Two channels of 24 bits give 6 bytes per frame, so a step of 4194304 bytes holds 699050
    // frames; the floors of 1 keep every step non-empty.
    const auto bytesPerFrame = jmax ((int64) 1, (int64) (reader.numChannels * reader.bitsPerSample / 8));

    return copyInSteps (reader.lengthInSamples, jmax ((int64) 1, copyStepBytes / bytesPerFrame),
                        [&] (int64 start, int64 numFrames)
                        {
                            return writer.writeFromAudioReader (reader, start, numFrames) && hasReadAllAudio (reader);
                        },
                        reportProgress, shouldStop);
}
