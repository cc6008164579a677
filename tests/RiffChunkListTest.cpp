/*
 * Tests readRiffChunkList, which walks the chunk headers of a RIFF or RF64 WAVE file, and
 * WavTextRepairingStream, which reads a file through that walk. The helpers build files from
 * WavFixtures blocks and then spoil them by patching the RIFF size, the form tag, a pad byte or
 * the length. Each case compares the chunk ids in file order, with marks for chunks past the RIFF
 * size or missing their pad byte. The remaining tests show that lookups stop at the RIFF size, and
 * that the stream restores a missing pad byte while dropping a cut-short chunk.
 */
#include "tests/support/WavFixtures.h"
#include "wavfile/RiffChunkList.h"
#include "wavfile/WavTextRepairingStream.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** The file with its RIFF size field set to the given value. */
    MemoryBlock withRiffSize (MemoryBlock file, uint32 riffSize)
    {
        // The size field follows the "RIFF" tag at offset 4 and counts from offset 8. So 4 + 18
        // covers the "WAVE" form plus one JUNK chunk of an 8-byte header and 10 bytes.
        file.copyFrom (&riffSize, 4, 4);
        return file;
    }

    /** The file with its first four bytes replaced. */
    MemoryBlock withForm (MemoryBlock file, const char* form)
    {
        file.copyFrom (form, 0, 4);
        return file;
    }

    RiffChunkList walk (const MemoryBlock& file)
    {
        // False keeps no copy, so the stream reads the caller's block, which outlives the walk.
        MemoryInputStream stream (file, false);
        return readRiffChunkList (stream);
    }

    // For example "JUNK,JUNK*" when the second chunk lies wholly past the RIFF size.
    std::string idsOf (const RiffChunkList& list)
    {
        std::string ids;

        for (const auto& chunk : list.chunks)
            ids += (ids.empty() ? "" : ",") + chunk.id + (list.isWithinRiff (chunk) ? "" : "*");

        return ids;
    }
}

TEST (RiffChunkList, WalksByTheRulesOfJucesReader)
{
    const auto junk = chunk ("JUNK", std::string (10, 'x'));
    const auto data = chunkWithSize ("data", MemoryBlock (8, true), 0xffffffff);

    struct Case
    {
        const char* name;
        MemoryBlock file;
        bool isWave;
        std::string ids;        // "*" marks a chunk past the RIFF size
        uint64 lastSize;
    };

    // With 4 + 18 + 4 the RIFF size ends four bytes into the second JUNK header, and that chunk
    // still counts as within it. When ds64 gives a data size of 0, the data chunk's own 0xffffffff
    // is kept. A chunk claiming 100 bytes past the file's end is listed and ends the walk.
    const Case cases[] =
    {
        { "plain",                         riff ({ junk, chunk ("data", MemoryBlock (8, true)) }),        true,  "JUNK,data",       8 },
        { "not WAVE",                      chunk ("RIFF", std::string ("AVI x")),                        false, "",                0 },
        { "RIFF size ends after a chunk",  withRiffSize (riff ({ junk, junk }), 4 + 18),                 true,  "JUNK,JUNK*",      10 },
        { "RIFF size inside a header",     withRiffSize (riff ({ junk, junk }), 4 + 18 + 4),             true,  "JUNK,JUNK",       10 },
        { "RIFF size beyond the file",     withRiffSize (riff ({ junk }), 1000),                         true,  "JUNK",            10 },
        { "a chunk past the file ends it", riff ({ chunkWithSize ("JUNK", {}, 100), junk }),             true,  "JUNK",            100 },
        { "RF64 data size from ds64",      rf64 ({ junk, data }, 100, 8),                                true,  "ds64,JUNK,data",  8 },
        { "RF64 ds64 data size of 0",      rf64 ({ data }, 100, 0),                                      true,  "ds64,data",       0xffffffff },
        { "RF64 without ds64",             withForm (riff ({ junk }), "RF64"),                           false, "",                0 },
    };

    for (const auto& c : cases)
    {
        const auto list = walk (c.file);

        EXPECT_EQ (list.isWave, c.isWave) << c.name;
        EXPECT_FALSE (list.readFailed) << c.name;

        if (! c.isWave)
        {
            EXPECT_TRUE (list.chunks.empty()) << c.name;
            continue;
        }

        EXPECT_EQ (idsOf (list), c.ids) << c.name;
        ASSERT_FALSE (list.chunks.empty()) << c.name;
        // The size as the header or ds64 gives it, even when it exceeds the bytes present.
        EXPECT_EQ (list.chunks.back().size, c.lastSize) << c.name;
    }
}

TEST (RiffChunkList, TheLookupsStopAtTheRiffSize)
{
    const auto file = withRiffSize (riff ({ chunk ("JUNK", std::string (10, 'x')), chunk ("smpl", std::string (4, 's')) }), 4 + 18);
    const auto list = walk (file);

    ASSERT_EQ (list.chunks.size(), 2u);
    // The smpl chunk starts at 30, exactly the RIFF end, so both lookups skip it although the walk
    // listed it. The last chunk is JUNK.
    EXPECT_EQ (list.findFirst ("smpl"), nullptr);
    EXPECT_EQ (list.findLast ("smpl"), nullptr);
    ASSERT_NE (list.lastChunk(), nullptr);
    EXPECT_EQ (list.lastChunk()->id, "JUNK");
    EXPECT_EQ (list.riffEnd(), 12 + 18);
}

TEST (RiffChunkList, TextsInAChunkStartingBeforeTheRiffEndAreRepaired)
{
    // JUCE's reader reads a chunk whose header begins inside the RIFF size, so its text is repaired too.
    const auto file = withRiffSize (riff ({ chunk ("JUNK", std::string (10, 'x')), chunk ("Trkn", std::string ("a\xe9")) }),
                                    4 + 18 + 4);
    // True makes the stream keep its own copy of the file.
    WavTextRepairingStream stream (std::make_unique<MemoryInputStream> (file, true));

    MemoryBlock read;
    stream.readIntoMemoryBlock (read);

    ASSERT_EQ (read.getSize(), file.getSize());
    // Skips the 12-byte file header, the 18-byte JUNK chunk and the 8-byte Trkn header. The
    // non-ASCII byte comes back as "?".
    EXPECT_EQ (std::string (static_cast<const char*> (read.getData()) + 12 + 18 + 8, 2), "a?");
}

namespace
{
    MemoryBlock withoutPadByte (const MemoryBlock& oddChunk)
    {
        // For an odd-sized chunk built by chunk(), the last byte is its pad byte.
        return { oddChunk.getData(), oddChunk.getSize() - 1 };
    }

    MemoryBlock cutShort (const MemoryBlock& file, size_t numBytes)
    {
        return { file.getData(), file.getSize() - numBytes };
    }

    MemoryBlock joined (const std::vector<MemoryBlock>& blocks)
    {
        MemoryBlock result;

        for (const auto& block : blocks)
            result.append (block.getData(), block.getSize());

        return result;
    }
}

TEST (RiffChunkList, ReadsThroughAMissingPadByteAndACutShortLastChunk)
{
    const auto oddData = chunk ("data", MemoryBlock (7, true));
    const auto info = infoList ({ { "INAM", "Take" } });

    // A non-zero byte in the pad's place, followed by a sound header, is a pad byte all the same.
    auto oddDataWithDirtyPad = oddData;
    oddDataWithDirtyPad[oddDataWithDirtyPad.getSize() - 1] = 'x';

    struct Case
    {
        const char* name;
        MemoryBlock file;
        std::string ids;            // "!" marks a chunk whose pad byte is missing
        std::string cutShortChunk;
    };

    const Case cases[] =
    {
        { "odd data without its pad byte",     riff ({ fmtChunk(), withoutPadByte (oddData), info }),                   "fmt ,data!,LIST",  "" },
        { "odd chunk before the data",         riff ({ fmtChunk(), withoutPadByte (chunk ("JUNK", "abc")), oddData }), "fmt ,JUNK!,data",  "" },
        { "odd data with its pad byte",        riff ({ fmtChunk(), oddData, info }),                                    "fmt ,data,LIST",   "" },
        { "a pad byte that is not zero",       riff ({ fmtChunk(), oddDataWithDirtyPad, info }),                        "fmt ,data,LIST",   "" },
        { "LIST cut short after the data",     cutShort (riff ({ fmtChunk(), oddData, info }), 3),                      "fmt ,data",        "LIST" },
        { "pad missing and LIST cut short",    cutShort (riff ({ fmtChunk(), withoutPadByte (oddData), info }), 3),     "fmt ,data!",       "LIST" },
        { "a chunk past the end before data",  riff ({ fmtChunk(), chunkWithSize ("JUNK", {}, 100) }),                  "fmt ,JUNK",        "" },
        { "data cut short",                    cutShort (riff ({ fmtChunk(), oddData }), 4),                            "fmt ,data",        "" },
    };

    // Cutting 3 bytes leaves the LIST header claiming more than remains. That list goes to
    // cutShortChunk, not to the chunk list. A 100-byte JUNK claim at the end is listed normally,
    // because it is not the chunk cut short.
    for (const auto& c : cases)
    {
        const auto list = walk (c.file);
        std::string ids;

        for (const auto& chunk : list.chunks)
            ids += (ids.empty() ? "" : ",") + chunk.id + (chunk.padMissing ? "!" : "");

        EXPECT_EQ (ids, c.ids) << c.name;
        EXPECT_EQ (list.cutShortChunk.has_value() ? list.cutShortChunk->id : std::string(), c.cutShortChunk) << c.name;
        EXPECT_FALSE (list.readFailed) << c.name;
    }
}

TEST (RiffChunkList, TheReaderSeesTheMissingPadByteAndNotTheCutShortChunk)
{
    const auto fmt = fmtChunk();
    const auto oddData = chunk ("data", MemoryBlock (7, true));
    const auto info = infoList ({ { "INAM", "Take" } });
    // fmt, a 7-byte data chunk without its pad byte, and two INFO lists, the second cut 3 bytes
    // short.
    const auto file = cutShort (riff ({ fmt, withoutPadByte (oddData), info, info }), 3);

    WavTextRepairingStream stream (std::make_unique<MemoryInputStream> (file, true));
    MemoryBlock read;
    stream.readIntoMemoryBlock (read);

    // The first INFO list shows as hidden, as in any file.
    auto hiddenInfo = info;
    // Offset 8 is the list type, right after the 8-byte LIST header, so "INFO" reads as "-nfo" and
    // the header itself is untouched.
    hiddenInfo.copyFrom ("-nfo", 8, 4);
    // The reader gets the data chunk with a pad byte restored and the cut-short second list left
    // out. The total length reported matches this, not the file.
    const auto expected = joined ({ MemoryBlock (file.getData(), 12), fmt, oddData, hiddenInfo });

    EXPECT_EQ (stream.getTotalLength(), (int64) expected.getSize());
    EXPECT_TRUE (read == expected);
    EXPECT_TRUE (stream.hasDeliveredEverything());

    // A position after the inserted byte reads the file's bytes from one place earlier.
    ASSERT_TRUE (stream.setPosition (12 + (int64) fmt.getSize() + (int64) oddData.getSize()));
    char header[4];
    ASSERT_EQ (stream.read (header, 4), 4);
    EXPECT_EQ (std::string (header, 4), "LIST");
}
