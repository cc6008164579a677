/*
 * Drives copyAudio with a reader that yields silence of any length and frame size, and a writer
 * that only counts frames and can fail past a set total. The copy helper records every progress
 * report and turns the count of reports into a stop request, so a test can stop the copy after a
 * chosen number of steps. copyDataBytes is checked on a real temporary file, by both routes, for
 * the exact bytes, the stream position it leaves and where its first step ends.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/CopyLoop.h"
#include "wavwrite/DataChunkCopy.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** Silence of any length and format, without a file behind it. */
    struct SilentReader  : public AudioFormatReader
    {
        SilentReader (int64 length, unsigned int channels, unsigned int bits)  : AudioFormatReader (nullptr, "silence")
        {
            sampleRate = 44100.0;
            bitsPerSample = bits;
            numChannels = channels;
            lengthInSamples = length;
        }

        // Zeroes numSamples ints from startOffset in each destination channel that isn't null,
        // ignores the source position, and always succeeds, so a failed read never enters these
        // tests.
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

        // The block is counted before the check, so the block that crosses failAfterFrames fails
        // and its frames still show in framesTaken.
        bool write (const int**, int numSamples) override
        {
            framesTaken += numSamples;
            return framesTaken <= failAfterFrames;
        }

        const int64 failAfterFrames;
        int64 framesTaken = 0;
    };

    // One copy's result: its outcome, every progress value in order, and the frames the writer
    // took, a refused block included.
    struct Run
    {
        CopyOutcome outcome;
        std::vector<double> progress;
        int64 framesWritten;
    };

    // 16-bit mono: two bytes a frame.
    constexpr int64 stepFrames = copyStepBytes / 2;

    /** Copies length frames; the stop request comes once `stopAfterSteps` steps are done. */
    Run copy (int64 length, int stopAfterSteps = -1, int64 failAfterFrames = std::numeric_limits<int64>::max(),
              unsigned int channels = 1, unsigned int bits = 16)
    {
        SilentReader reader (length, channels, bits);
        CountingWriter writer (failAfterFrames);
        std::vector<double> progress;

        // The first report is the 0.0 before any step, so with stopAfterSteps 1 the check answers
        // false after that 0.0 and true after the first step's report; the default -1 never stops.
        const auto outcome = copyAudio (reader, writer,
                                        [&] (double value) { progress.push_back (value); },
                                        [&] { return stopAfterSteps >= 0 && (int) progress.size() > stopAfterSteps; });
        return { outcome, progress, writer.framesTaken };
    }
}

TEST (CopyLoop, CopiesInStepsOfFourMebibytesAndReportsEachStep)
{
    struct Case { int64 length; std::vector<double> progress; };

    // Progress is frames done over length: 2.5 steps gives 1/2.5 = 0.4 and 2/2.5 = 0.8, then 1.0
    // after the half step. An exact step or a single frame goes from 0.0 straight to 1.0, and zero
    // frames reports only the 0.0.
    const Case cases[] =
    {
        { stepFrames * 5 / 2, { 0.0, 0.4, 0.8, 1.0 } },
        { stepFrames,         { 0.0, 1.0 } },
        { stepFrames + 1,     { 0.0, (double) stepFrames / (double) (stepFrames + 1), 1.0 } },
        { 1,                  { 0.0, 1.0 } },
        { 0,                  { 0.0 } },
    };

    for (const auto& c : cases)
    {
        const auto run = copy (c.length);
        EXPECT_EQ (run.outcome, CopyOutcome::completed) << c.length;
        EXPECT_EQ (run.framesWritten, c.length);
        // ASSERT, not EXPECT: a size mismatch ends the test before the loop below indexes past the
        // shorter vector.
        ASSERT_EQ (run.progress.size(), c.progress.size()) << c.length;

        for (size_t i = 0; i < c.progress.size(); ++i)
            EXPECT_DOUBLE_EQ (run.progress[i], c.progress[i]) << c.length << " at " << i;
    }
}

TEST (CopyLoop, AStopRequestedDuringAStepTakesEffectAfterItWhateverTheFrameSize)
{
    struct Case { unsigned int channels, bits; };

    // Up to 256 bytes a frame: a step of a fixed number of frames would take 256 MiB here.
    for (const auto& c : { Case { 1, 16 }, Case { 2, 24 }, Case { 64, 32 } })
    {
        // 2, 6 and 256 bytes a frame for the three cases; the length is 2.5 steps' worth of bytes,
        // in frames.
        const auto bytesPerFrame = (int64) (c.channels * c.bits / 8);
        const auto run = copy (copyStepBytes * 5 / 2 / bytesPerFrame, 1, std::numeric_limits<int64>::max(), c.channels, c.bits);

        EXPECT_EQ (run.outcome, CopyOutcome::stopped) << c.channels << " x " << c.bits;
        // With the check below, the first step must be the most whole frames that fit in
        // copyStepBytes: at 6 bytes a frame it can fall short by less than one frame.
        EXPECT_LE (run.framesWritten * bytesPerFrame, copyStepBytes) << c.channels << " x " << c.bits;
        EXPECT_GT (run.framesWritten * bytesPerFrame, copyStepBytes - bytesPerFrame) << c.channels << " x " << c.bits;
        // The 0.0 and the first step's report; the stop after it leaves no second step and no 1.0.
        EXPECT_EQ (run.progress.size(), 2u);
    }
}

TEST (CopyLoop, AFailedStepEndsTheCopy)
{
    // The first step stays under stepFrames + 10 and reports 0.4; the second passes it and fails,
    // and no progress is reported for a failed step.
    const auto run = copy (stepFrames * 5 / 2, -1, stepFrames + 10);

    EXPECT_EQ (run.outcome, CopyOutcome::failed);
    EXPECT_LT (run.framesWritten, stepFrames * 5 / 2);
    EXPECT_EQ (run.progress, (std::vector<double> { 0.0, 0.4 }));
}

TEST (DataChunkCopy, CopiesTheDataBytesAndFailsWhenTheSourceRunsShort)
{
    const ScopedTempFolder folder;
    const auto bytes = WavFixtures::noise ((size_t) copyStepBytes * 3 / 2);
    const auto sourceFile = folder.getChildFile ("source.wav");
    // 44 zero bytes, then the noise, so the audio starts at offset 44, the offset passed to
    // copyDataBytes below.
    MemoryBlock source (44, true);
    source.append (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (sourceFile.replaceWithData (source.getData(), source.getSize()));

    struct Case { int64 numBytes; CopyOutcome outcome; };

    // Both routes give the same bytes: the kernel's where it copies, and the streams' that take
    // over wherever it refuses. The destination's own bytes before the audio stay, wherever the
    // audio starts in it.
    for (const auto route : { DataCopyRoute::kernelWherePossible, DataCopyRoute::streamsOnly })
    {
        for (const int headerBytes : { 10, 44, 4096 + 44 })
        {
            // Exactly the bytes after the header, which must complete, and four more than the file
            // holds, which must fail.
            for (const auto& c : { Case { (int64) bytes.getSize(), CopyOutcome::completed }, Case { (int64) bytes.getSize() + 4, CopyOutcome::failed } })
            {
                SCOPED_TRACE (String (headerBytes) + " header bytes, " + String (c.numBytes) + " bytes");
                const auto copyFile = folder.getChildFile ("copy.wav");
                // FileOutputStream appends to an existing file, so the previous case's copy is
                // removed first.
                copyFile.deleteFile();
                std::vector<double> progress;
                CopyOutcome outcome;

                {
                    FileOutputStream output (copyFile, 0);
                    ASSERT_TRUE (output.openedOk());
                    output.writeRepeatedByte ('h', (size_t) headerBytes);

                    outcome = copyDataBytes (sourceFile, 44, c.numBytes, output,
                                             [&] (double value) { progress.push_back (value); }, [] { return false; }, route);

                    if (outcome == CopyOutcome::completed)
                    {
                        // The position must sit right after the audio, and the 't' written next
                        // must land there; the expected bytes below check both.
                        EXPECT_EQ (output.getPosition(), headerBytes + c.numBytes);
                        output.writeByte ('t');
                    }
                }

                EXPECT_EQ (outcome, c.outcome);

                if (c.outcome == CopyOutcome::completed)
                {
                    MemoryBlock expected;
                    expected.append (String::repeatedString ("h", headerBytes).toRawUTF8(), (size_t) headerBytes);
                    expected.append (bytes.getData(), bytes.getSize());
                    expected.append ("t", 1);
                    MemoryBlock copied;
                    EXPECT_TRUE (copyFile.loadFileAsData (copied) && copied == expected);

                    // The first step ends 4 MiB into the copy's file.
                    const auto firstStep = (double) (copyStepBytes - headerBytes) / (double) bytes.getSize();
                    // With 10 header bytes the first step copies copyStepBytes - 10 audio bytes;
                    // the rest comes in one more step, reported as 1.0.
                    EXPECT_EQ (progress, (std::vector<double> { 0.0, firstStep, 1.0 }));
                }
            }
        }
    }
}
