/*
 * Checks that the WAV reading path notices a read that fails partway through a file and then never
 * touches the stream again. That path is RiffChunkScan, WavTextRepairingStream wrapped round a
 * source stream, JUCE's WAV reader and copyAudio. FailingStream serves a fixed byte block and
 * fails any read that would pass a chosen offset. It counts later calls in a caller-owned counter
 * that every test expects to stay at zero. Failure points lie in chunk headers, a text chunk and
 * the audio.
 */
#include "editor/RiffChunkScan.h"
#include "editor/WavFileOpening.h"
#include "editor/WavTextRepairingStream.h"
#include "tests/WavFixtures.h"
#include "wavwrite/CopyLoop.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** A file's bytes whose reads fail from one offset on, like a disk that has gone away. As with
        JUCE's FileInputStream, a stream whose read has failed must not be read or moved again (the
        framework asserts there); this one notes every such use instead.
    */
    class FailingStream  : public InputStream
    {
    public:
        // The stream keeps references, so the byte block and the counter must outlive it.
        FailingStream (const MemoryBlock& fileBytes, int64 failFrom, int& usesAfterFailure)
            : bytes (fileBytes), failureOffset (failFrom), misuses (usesAfterFailure) {}

        int64 getTotalLength() override    { noteUse(); return (int64) bytes.getSize(); }
        bool isExhausted() override        { noteUse(); return position >= (int64) bytes.getSize(); }
        // getPosition is the one call that is not counted as misuse.
        int64 getPosition() override       { return position; }

        bool setPosition (int64 newPosition) override
        {
            noteUse();
            // Out-of-range positions are clamped rather than refused, so setPosition always
            // reports success.
            position = jlimit ((int64) 0, (int64) bytes.getSize(), newPosition);
            return true;
        }

        int read (void* destBuffer, int maxBytesToRead) override
        {
            noteUse();
            const auto available = jmin ((int64) maxBytesToRead, (int64) bytes.getSize() - position);

            // A read that would reach past failureOffset fails whole, copying nothing and leaving
            // position where it was. A read ending exactly at the offset still succeeds.
            if (position + available > failureOffset)
            {
                failed = true;
                return 0;
            }

            memcpy (destBuffer, static_cast<const char*> (bytes.getData()) + position, (size_t) available);
            position += available;
            return (int) available;
        }

    private:
        // Only calls after the first failure count; the failing read itself does not.
        void noteUse()    { if (failed) ++misuses; }

        const MemoryBlock& bytes;
        const int64 failureOffset;
        int& misuses;
        int64 position = 0;
        bool failed = false;
    };

    /** A 32-bit float stereo file: a bext chunk of 602 bytes, then 64 kB of frames. */
    MemoryBlock floatWav()
    {
        using namespace WavFixtures;
        return riff ({ fmtChunk (2, 48000, 32, 3), chunk ("bext", MemoryBlock (602, true)), chunk ("data", MemoryBlock (65536, true)) });
    }

    // 12 bytes of RIFF header, then the fmt chunk's 8-byte header and 16-byte body, put the bext
    // header at 36.
    constexpr int64 bextOffset = 12 + 8 + 16;
    // The first sample byte: 36 + 8 + 602 + 8 = 654, past the bext header and body and the data
    // chunk's header.
    constexpr int64 dataOffset = bextOffset + 8 + 602 + 8;
}

TEST (FailedRead, NothingReadsOnFromAStreamWhoseReadFailed)
{
    const auto file = floatWav();

    struct Case { const char* where; int64 failFrom; };

    const Case cases[] =
    {
        { "in the first chunk header", 16 },
        { "in a chunk header",         bextOffset + 4 },
        { "in a text",                 bextOffset + 100 },
        { "in the audio",              dataOffset + 20000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);

        int scanMisuses = 0;
        FailingStream scanStream (file, c.failFrom, scanMisuses);
        const auto scan = RiffChunkScan::scan (scanStream);
        // The scan must report a failed read exactly when the failure lies before the samples, so
        // a failure 20000 bytes into the audio goes unnoticed by it.
        EXPECT_EQ (scan.readFailed, c.failFrom < dataOffset);
        EXPECT_EQ (scanMisuses, 0);

        int readerMisuses = 0;
        auto stream = std::make_unique<WavTextRepairingStream> (std::make_unique<FailingStream> (file, c.failFrom, readerMisuses));
        // With false, a reader that cannot open leaves the stream with its unique_ptr; one that
        // opens takes ownership, hence the release.
        std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (stream.get(), false));

        if (reader != nullptr)
        {
            stream.release();
            AudioBuffer<float> audio (2, 8192);
            reader->read (&audio, 0, 8192, 0, true, true);
            // 8192 stereo float frames are 65536 bytes, the whole data chunk, so every failure
            // point lies before the end of what is asked for.
            EXPECT_FALSE (hasReadAllAudio (*reader));
        }
        else
        {
            EXPECT_FALSE (stream->hasDeliveredEverything());
        }

        EXPECT_EQ (readerMisuses, 0);
    }
}

TEST (FailedRead, CopyThroughTheWriterStopsAtTheFirstFailedStep)
{
    // A long file, so that the point of failure lies far from its end.
    constexpr int numFrames = 2 << 20;
    const auto file = WavFixtures::riff ({ WavFixtures::fmtChunk (2, 48000, 32, 3),
                                           WavFixtures::chunk ("data", MemoryBlock ((size_t) numFrames * 8, true)) });

    int misuses = 0;
    const int64 failFrom = 1 << 20;
    std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (
        new WavTextRepairingStream (std::make_unique<FailingStream> (file, failFrom, misuses)), true));
    ASSERT_NE (reader, nullptr);

    auto* const output = new MemoryOutputStream();
    // The writer takes ownership of output; the raw pointer is kept only to read the size written.
    std::unique_ptr<AudioFormatWriter> writer (WavAudioFormat().createWriterFor (output, 48000.0, 2, 32, {}, 0));
    ASSERT_NE (writer, nullptr);

    // A progress callback that does nothing and a cancel check that never cancels, so only the
    // failed read can end the copy.
    const auto outcome = copyAudio (*reader, *writer, [] (double) {}, [] { return false; });

    EXPECT_EQ (outcome, CopyOutcome::failed);
    EXPECT_EQ (misuses, 0);
    // No more than one step of JUCE's silence follows the point of failure.
    EXPECT_LE ((int64) output->getDataSize(), failFrom + copyStepBytes + 100);
}
