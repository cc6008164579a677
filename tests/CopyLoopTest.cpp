#include "tests/support/WavFixtures.h"
#include "wavwrite/CopyLoop.h"
#include "wavwrite/DataChunkCopy.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** Silence of any length, without a file behind it. */
    struct SilentReader  : public AudioFormatReader
    {
        explicit SilentReader (int64 length)  : AudioFormatReader (nullptr, "silence")
        {
            sampleRate = 44100.0;
            bitsPerSample = 16;
            numChannels = 1;
            lengthInSamples = length;
        }

        bool readSamples (int* const* dest, int numDestChannels, int startOffset, int64, int numSamples) override
        {
            for (int channel = 0; channel < numDestChannels; ++channel)
                if (dest[channel] != nullptr)
                    zeromem (dest[channel] + startOffset, sizeof (int) * (size_t) numSamples);

            return true;
        }
    };

    /** Counts the frames of each block and fails once it has taken failAfterFrames. */
    struct CountingWriter  : public AudioFormatWriter
    {
        explicit CountingWriter (int64 failAfter = std::numeric_limits<int64>::max())
            : AudioFormatWriter (nullptr, "counter", 44100.0, 1, 16), failAfterFrames (failAfter) {}

        bool write (const int**, int numSamples) override
        {
            framesTaken += numSamples;
            return framesTaken <= failAfterFrames;
        }

        const int64 failAfterFrames;
        int64 framesTaken = 0;
    };

    struct Run
    {
        CopyOutcome outcome;
        std::vector<double> progress;
        int64 framesWritten;
    };

    /** Copies length frames; the stop request comes once `stopAfterBlocks` blocks are done. */
    Run copy (int64 length, int stopAfterBlocks = -1, int64 failAfterFrames = std::numeric_limits<int64>::max())
    {
        SilentReader reader (length);
        CountingWriter writer (failAfterFrames);
        std::vector<double> progress;

        const auto outcome = copyAudio (reader, writer,
                                        [&] (double value) { progress.push_back (value); },
                                        [&] { return stopAfterBlocks >= 0 && (int) progress.size() > stopAfterBlocks; });
        return { outcome, progress, writer.framesTaken };
    }
}

TEST (CopyLoop, CopiesInBlocksOfAMebiFrameAndReportsEachBlock)
{
    struct Case { int64 length; std::vector<double> progress; };

    const Case cases[] =
    {
        { 2500000, { 0.0, 0.4194304, 0.8388608, 1.0 } },
        { 1048576, { 0.0, 1.0 } },
        { 1048577, { 0.0, 1048576.0 / 1048577.0, 1.0 } },
        { 1,       { 0.0, 1.0 } },
        { 0,       { 0.0 } },
    };

    for (const auto& c : cases)
    {
        const auto run = copy (c.length);
        EXPECT_EQ (run.outcome, CopyOutcome::completed) << c.length;
        EXPECT_EQ (run.framesWritten, c.length);
        ASSERT_EQ (run.progress.size(), c.progress.size()) << c.length;

        for (size_t i = 0; i < c.progress.size(); ++i)
            EXPECT_DOUBLE_EQ (run.progress[i], c.progress[i]) << c.length << " at " << i;
    }
}

TEST (CopyLoop, AStopRequestedDuringABlockTakesEffectAfterIt)
{
    const auto run = copy (2500000, 1);

    EXPECT_EQ (run.outcome, CopyOutcome::stopped);
    EXPECT_EQ (run.framesWritten, copyBlockFrames);
    EXPECT_EQ (run.progress, (std::vector<double> { 0.0, 0.4194304 }));
}

TEST (CopyLoop, AFailedBlockEndsTheCopy)
{
    const auto run = copy (2500000, -1, copyBlockFrames + 10);

    EXPECT_EQ (run.outcome, CopyOutcome::failed);
    EXPECT_LT (run.framesWritten, 2500000);
    EXPECT_EQ (run.progress, (std::vector<double> { 0.0, 0.4194304 }));
}

TEST (DataChunkCopy, CopiesTheDataBytesAndFailsWhenTheSourceRunsShort)
{
    const auto bytes = WavFixtures::noise (3000);
    MemoryBlock header (44, true);
    MemoryBlock source (header);
    source.append (bytes.getData(), bytes.getSize());

    struct Case { int64 frames; CopyOutcome outcome; };

    // 4 bytes per frame: 750 frames are there, 751 are not.
    for (const auto& c : { Case { 750, CopyOutcome::completed }, Case { 751, CopyOutcome::failed } })
    {
        MemoryInputStream input (source, false);
        MemoryOutputStream output;
        std::vector<double> progress;

        const auto outcome = copyDataBytes (input, 44, c.frames, 4, output,
                                            [&] (double value) { progress.push_back (value); }, [] { return false; });

        EXPECT_EQ (outcome, c.outcome) << c.frames;

        if (c.outcome == CopyOutcome::completed)
        {
            EXPECT_TRUE (output.getMemoryBlock() == bytes);
            EXPECT_EQ (progress, (std::vector<double> { 0.0, 1.0 }));
        }
    }
}
