/*
 * Checks whether a copy's audio matches its source's and returns a sentence naming the first
 * difference, or an empty string when they match. readLayout gets each file's data offset and
 * sample format from the WAV reader. findAudioDifference then requires the same channels and rate,
 * an equal frame count, and either the same sample format or a 32-bit integer source saved as
 * 32-bit float. It picks a per-step comparison to suit, and streams both files from their data
 * offsets in equal, frame-aligned steps through copyInSteps. The first step that fails a read or a
 * comparison stops the loop and leaves its reason in the difference.
 */
#include "release/AudioComparison.h"

#include "wavfile/WavReader.h"
#include "wavwrite/CopyLoop.h"

#include <algorithm>
#include <optional>

using namespace juce;

namespace
{
    /** Where a file's audio lies and what its samples are, as JUCE's reader (and so the save) sees them. */
    struct AudioLayout
    {
        int64 dataOffset = 0;
        int64 frames = 0;
        unsigned int channels = 0, bits = 0;
        bool isFloat = false;
        double sampleRate = 0;

        // Integer division, e.g. 2 channels of 24 bits give 6 bytes; readLayout's checks keep the
        // result at 1 or more.
        int64 bytesPerFrame() const noexcept    { return (int64) (channels * bits / 8); }

        String describe() const
        {
            return String (bits) + "-bit " + (isFloat ? "float" : "integer") + ", " + String (channels)
                 + " channels at " + String ((int64) sampleRate) + " Hz";
        }
    };

    std::optional<AudioLayout> readLayout (const File& file)
    {
        const auto reader = createWavReader (file);
        const auto* chunks = reader != nullptr ? getReaderChunks (*reader) : nullptr;
        const auto* data = chunks != nullptr ? chunks->findLast ("data") : nullptr;

        // Zero channels or fewer than 8 bits would make bytesPerFrame zero, which later divides
        // the step size and the difference offset.
        if (data == nullptr || reader->numChannels == 0 || reader->bitsPerSample < 8)
            return {};

        return AudioLayout { data->dataOffset(), reader->lengthInSamples, reader->numChannels,
                             reader->bitsPerSample, reader->usesFloatingPointData, reader->sampleRate };
    }

    /** Compares one step of the two files' audio bytes; the index of the first sample that differs, or -1. */
    using StepComparison = std::function<int64 (const char* sourceBytes, const char* copyBytes, int64 numBytes)>;

    int64 findFirstDifferentByte (const char* a, const char* b, int64 numBytes)
    {
        if (memcmp (a, b, (size_t) numBytes) == 0)
            return -1;

        // The result is a byte offset, which the caller turns into a frame by dividing by
        // bytesPerFrame.
        return std::mismatch (a, a + numBytes, b).first - a;
    }

    /** The float that the save writes for each 32-bit integer sample: what JUCE's writeFromAudioReader
        makes of it on the way to a float writer.
    */
    StepComparison makeIntegerToFloatComparison()
    {
        // The buffers live in the mutable lambda, so every step reuses them and memory stays at
        // one step's size.
        return [integers = std::vector<int>(), floats = std::vector<float>()]
               (const char* sourceBytes, const char* copyBytes, int64 numBytes) mutable -> int64
        {
            const auto numSamples = (size_t) numBytes / 4;
            integers.resize (numSamples);
            floats.resize (numSamples);

            for (size_t i = 0; i < numSamples; ++i)
                integers[i] = (int) ByteOrder::littleEndianInt (sourceBytes + 4 * i);

            // The integer full scale maps to about 1.0f.
            FloatVectorOperations::convertFixedToFloat (floats.data(), integers.data(),
                                                        1.0f / static_cast<float> (0x7fffffff), (int) numSamples);

            for (size_t i = 0; i < numSamples; ++i)
            {
                uint32 expectedBits;
                // The float's bit pattern is compared, not its value, so a different NaN or a
                // signed zero counts as a difference.
                memcpy (&expectedBits, &floats[i], sizeof (expectedBits));

                if (ByteOrder::littleEndianInt (copyBytes + 4 * i) != expectedBits)
                    return (int64) i * 4;
            }

            return -1;
        };
    }
}

String findAudioDifference (const File& source, const File& copy)
{
    const auto sourceLayout = readLayout (source);

    if (! sourceLayout.has_value())
        return "the source " + source.getFullPathName() + " cannot be read";

    const auto copyLayout = readLayout (copy);

    if (! copyLayout.has_value())
        return "its audio cannot be read";

    const auto sameShape = sourceLayout->channels == copyLayout->channels && sourceLayout->sampleRate == copyLayout->sampleRate;
    const auto sameSamples = sameShape && sourceLayout->bits == copyLayout->bits && sourceLayout->isFloat == copyLayout->isFloat;
    const auto savedAsFloat = sameShape && sourceLayout->bits == 32 && ! sourceLayout->isFloat
                                        && copyLayout->bits == 32 && copyLayout->isFloat;

    if (! sameSamples && ! savedAsFloat)
        return "its audio is " + copyLayout->describe() + ", the source's " + sourceLayout->describe();

    if (sourceLayout->frames != copyLayout->frames)
        return "it holds " + String (copyLayout->frames) + " frames of audio, the source " + String (sourceLayout->frames);

    const StepComparison compareStep = sameSamples ? StepComparison (findFirstDifferentByte) : makeIntegerToFloatComparison();

    FileInputStream sourceInput (source), copyInput (copy);

    if (sourceInput.failedToOpen() || copyInput.failedToOpen()
         || ! sourceInput.setPosition (sourceLayout->dataOffset) || ! copyInput.setPosition (copyLayout->dataOffset))
        return "its audio cannot be read";

    const auto bytesPerFrame = sourceLayout->bytesPerFrame();
    // Rounds the step down to whole frames, at least one, so no frame is split between steps: with
    // 6-byte frames, 10 would give 6, and 4 would give 6.
    const auto stepBytes = jmax ((int64) 1, copyStepBytes / bytesPerFrame) * bytesPerFrame;
    HeapBlock<char> sourceBytes ((size_t) stepBytes), copyBytes ((size_t) stepBytes);
    String difference;

    const auto outcome = copyInSteps (sourceLayout->frames * bytesPerFrame, stepBytes, [&] (int64 start, int64 count)
    {
        // A short read means a file holds fewer audio bytes than its frame count says.
        if (sourceInput.read (sourceBytes, (int) count) != (int) count || copyInput.read (copyBytes, (int) count) != (int) count)
        {
            difference = "its audio or the source's cannot be read to the end";
            return false;
        }

        if (const auto at = compareStep (sourceBytes, copyBytes, count); at >= 0)
        {
            // start + at is a byte offset into the audio, e.g. start 12000 and at 7 with 6-byte
            // frames give frame 2001.
            difference = "its audio differs from the source's at frame " + String ((start + at) / bytesPerFrame);
            return false;
        }

        return true;
    },
    [] (double) {}, [] { return false; });

    return outcome == CopyOutcome::completed ? String() : difference;
}
