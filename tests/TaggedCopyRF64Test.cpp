/*
 * Builds an RF64 WAV whose 2^32 + 4000 bytes of audio are mostly a file hole, tags a copy of it,
 * and checks the copy byte by byte and through two readers. The helper writes the headers first,
 * then seeks past the hole and writes only the noisy tail, so the test needs little disk. The
 * check reads the ds64 sizes and walks the chunks, putting the real data size in place of the
 * 32-bit placeholder. It then compares the copied tail and asks ffprobe and JUCE's WAV reader for
 * the length and ISRC.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    // This is 4000 bytes past 2^32, so the data chunk's own 32-bit size field cannot hold it and
    // only ds64 can.
    constexpr int64 dataSize = ((int64) 1 << 32) + 4000;   // 16-bit stereo: 2^30 + 1000 frames
    constexpr size_t tailSize = 4000;

    /** An RF64 source whose audio is a hole (read as silence) ending in a little noise. */
    void writeSparseRF64 (const File& file, const MemoryBlock& tail)
    {
        // The data chunk header carries 0xffffffff and no bytes. The RIFF size passed counts the
        // form type, the chunks ahead of the audio and the audio itself.
        const auto header = rf64 ({ fmtChunk (2, 44100, 16), chunkWithSize ("data", {}, 0xffffffff) },
                                  4 + 36 + 24 + 8 + dataSize, dataSize);
        write (file, header);

        FileOutputStream out (file);
        // Seeking past the end and then writing leaves everything before the tail unwritten, and
        // that part reads back as zeros. The tail ends exactly where the audio ends.
        out.setPosition ((int64) header.getSize() + dataSize - (int64) tail.getSize());
        out.write (tail.getData(), tail.getSize());
    }

    // readInt64 reads little-endian, the byte order of the ds64 fields.
    uint64 readLE64 (InputStream& in, int64 position)
    {
        in.setPosition (position);
        return (uint64) in.readInt64();
    }
}

TEST (TaggedCopyRF64, FourGigabytesOfAudioSaveAsRF64WithTheTagsAfterTheData)
{
    ScopedTempFolder folder;
    const auto source = folder.getChildFile ("long.wav");
    const auto copy = folder.getChildFile ("copy.wav");
    const auto tail = noise (tailSize);
    writeSparseRF64 (source, tail);

    const auto result = writeTaggedCopy (source, copy, "GBABC2400001", UnreplacedCopy::keep);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    FileInputStream in (copy);
    ASSERT_TRUE (in.openedOk());
    MemoryBlock head;
    in.readIntoMemoryBlock (head, 16);
    EXPECT_EQ (head, MemoryBlock ("RF64\xff\xff\xff\xff" "WAVEds64", 16));
    // The ds64 body starts at 20. Its first field is the whole file's size less the 8-byte RF64
    // header, and the field at 28 is the audio size.
    EXPECT_EQ (readLE64 (in, 20), (uint64) copy.getSize() - 8);
    EXPECT_EQ (readLE64 (in, 28), (uint64) dataSize);

    // Walk the chunks: the data chunk's size is in ds64, the tags come after it.
    std::vector<std::string> ids;
    int64 dataStart = 0;

    // The walk starts after the 12-byte RF64 header and stops when fewer than 8 bytes remain for
    // another chunk header.
    for (int64 position = 12; position + 8 <= copy.getSize();)
    {
        in.setPosition (position);
        char id[4];
        in.read (id, 4);
        auto size = (uint64) (uint32) in.readInt();
        ids.emplace_back (id, 4);

        if (ids.back() == "data")
        {
            // The 32-bit field read here is a placeholder, so the size from ds64 is used to step
            // over the audio and to mark where it starts.
            size = (uint64) dataSize;
            dataStart = position + 8;
        }

        // An odd-sized chunk is followed by a pad byte, so a size of 3 steps 8 + 4 bytes.
        position += 8 + (int64) (size + (size & 1));
    }

    EXPECT_EQ (ids, (std::vector<std::string> { "ds64", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" }));

    MemoryBlock copiedTail;
    // The tail was written to end exactly at the end of the audio, so it must sit at the same
    // place in the copy.
    in.setPosition (dataStart + dataSize - (int64) tailSize);
    in.readIntoMemoryBlock (copiedTail, (ssize_t) tailSize);
    EXPECT_TRUE (copiedTail == tail);

    ChildProcess ffprobe;
    ASSERT_TRUE (ffprobe.start (StringArray { "ffprobe", "-v", "error", "-show_entries", "format_tags=ISRC:stream=duration_ts",
                                              "-of", "default=nw=1", copy.getFullPathName() }));
    const auto output = ffprobe.readAllProcessOutput();
    EXPECT_TRUE (output.contains ("TAG:ISRC=GBABC2400001")) << output;
    // ffprobe counts frames: 2^32 + 4000 bytes over 4 bytes a frame.
    EXPECT_TRUE (output.contains ("duration_ts=" + String (dataSize / 4))) << output;

    std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (copy.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, dataSize / 4);
    EXPECT_EQ (reader->metadataValues[WavAudioFormat::internationalStandardRecordingCode], "GBABC2400001");
}
