/*
 * Checks that files whose bext and axml texts hold broken byte sequences still open through
 * createWavReader, with the bad bytes shown as '?', and that WavTextRepairingStream changes only
 * those bytes. It also checks that LIST/INFO entries never reach JUCE's reader. XML that JUCE's
 * parser can't take safely yields no code, yet the file itself still opens. Each test builds a
 * small file in memory with the local wavWith and writes it to a temporary folder.
 */
#include "tests/support/ByteBlocks.h"
#include "tests/support/TestSupport.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"
#include "wavfile/WavTextRepairingStream.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** A 16-bit mono file of 4 frames with the given chunks before its data. */
    MemoryBlock wavWith (std::initializer_list<std::pair<const char*, MemoryBlock>> chunks)
    {
        MemoryOutputStream body;
        body.write ("WAVE", 4);
        MemoryOutputStream fmt;
        // PCM, one channel, 8000 Hz, 16000 bytes a second and 2-byte frames, written little-endian
        // by JUCE's stream; 16000 is 8000 frames times 2 bytes.
        fmt.writeShort (1); fmt.writeShort (1); fmt.writeInt (8000); fmt.writeInt (16000); fmt.writeShort (2); fmt.writeShort (16);
        appendChunk (body, "fmt ", fmt.getMemoryBlock());
        for (const auto& chunk : chunks)
            appendChunk (body, chunk.first, chunk.second);
        // Eight zero bytes of data are 4 frames of 2 bytes, the length the tests expect.
        appendChunk (body, "data", MemoryBlock (8, true));

        MemoryOutputStream file;
        file.write ("RIFF", 4);
        // The RIFF size counts the body from WAVE on, without the 8 bytes of RIFF id and size.
        file.writeInt ((int) body.getDataSize());
        file << body.getMemoryBlock();
        return file.getMemoryBlock();
    }
}

TEST (WavTextRepairingStream, OpensFilesWithBrokenTextsAndKeepsTheRest)
{
    const ScopedTempFolder folder;

    // An axml chunk whose text ends in a broken sequence made JUCE's XML parser read past its buffer.
    const auto axml = text ("<ebucore:ebuCoreMain><ebucore:coreMetadata><ebucore:identifier><dc:identifier>ISRC:GBABC2400001"
                            "</dc:identifier></ebucore:identifier></ebucore:coreMetadata>\x96\xc1\xc3\xd0");
    // 602 zeroed bytes hold the fixed bext fields. The description is written at the start and the
    // coding history is appended after those fields, and each ends in a byte the reader reports as
    // '?'.
    MemoryBlock bext (602, true);
    bext.copyFrom ("Mix \xe9", 0, 5);
    bext.append ("A=PCM\xc3", 6);

    const auto data = wavWith ({ { "bext", bext }, { "axml", axml } });
    const auto file = folder.getChildFile ("broken.wav");
    file.replaceWithData (data.getData(), data.getSize());

    auto reader = createWavReader (file);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 4);
    EXPECT_EQ (reader->metadataValues.getValue (WavAudioFormat::bwavDescription, {}), "Mix ?");
    EXPECT_EQ (reader->metadataValues.getValue (WavAudioFormat::bwavCodingHistory, {}), "A=PCM?");

    // Through the stream the file is the same, but for the repaired bytes.
    WavTextRepairingStream stream (file.createInputStream());
    MemoryBlock seen;
    stream.readIntoMemoryBlock (seen);
    MemoryBlock original;
    file.loadFileAsData (original);
    // Repair replaces bytes in place and never inserts or drops any, so offsets and chunk sizes
    // still hold.
    ASSERT_EQ (seen.getSize(), original.getSize());

    int differences = 0;
    for (size_t i = 0; i < seen.getSize(); ++i)
        differences += seen[i] != original[i] ? 1 : 0;

    // One byte in the description, one in the coding history and the four at the end of the axml
    // text; everything else must come through unchanged.
    EXPECT_EQ (differences, 1 + 1 + 4);
}

TEST (WavTextRepairingStream, HidesInfoListsFromJuce)
{
    const ScopedTempFolder folder;

    MemoryOutputStream info;
    info.write ("INFO", 4);
    appendChunk (info, "INAM", text ("Odd\0"));
    appendChunk (info, "ISRC", MemoryBlock ("GBABC2400002", 13));

    const auto data = wavWith ({ { "LIST", info.getMemoryBlock() } });
    const auto file = folder.getChildFile ("info.wav");
    file.replaceWithData (data.getData(), data.getSize());

    auto reader = createWavReader (file);
    ASSERT_NE (reader, nullptr);
    // The INFO list holds both a title and a source entry, yet neither key appears, so the list is
    // kept from JUCE's reader.
    EXPECT_FALSE (reader->metadataValues.containsKey (WavAudioFormat::riffInfoSource));
    EXPECT_FALSE (reader->metadataValues.containsKey (WavAudioFormat::riffInfoTitle));
}

TEST (WavTextRepairingStream, XmlTheParserCannotTakeReadsAsNone)
{
    const ScopedTempFolder folder;
    const String identifier = "<ebucore:identifier><dc:identifier>ISRC:GBABC2400001</dc:identifier></ebucore:identifier>";

    const auto axml = [&] (const String& inside)
    {
        return text (("<ebucore:ebuCoreMain><ebucore:coreMetadata>" + inside + identifier
                      + "</ebucore:coreMetadata></ebucore:ebuCoreMain>").toRawUTF8());
    };

    struct Case { const char* name; MemoryBlock axml, ixml; const char* expectedCode; };

    // The iXML case shows that XML refused in one chunk does not stop the code being read from
    // axml, whereas refused axml itself gives no code.
    const Case cases[] =
    {
        { "ordinary",                   axml ("<title>A</title>"), text ("<BWFXML><NOTE>x</NOTE></BWFXML>"), "GBABC2400001" },
        // JUCE's parser never returns from a processing instruction followed by text inside an element.
        { "instruction in axml",        axml ("<x><?pi?>text</x>"), {}, "" },
        { "instruction in iXML",        axml (""), text ("<BWFXML><?pi?>text</BWFXML>"), "GBABC2400001" },
        // It recurses once per level.
        { "nested deeper than allowed", axml (String::repeatedString ("<a>", 100000) + String::repeatedString ("</a>", 100000)), {}, "" },
    };

    for (const auto& c : cases)
    {
        const auto data = c.ixml.isEmpty() ? wavWith ({ { "axml", c.axml } })
                                           : wavWith ({ { "axml", c.axml }, { "iXML", c.ixml } });
        const auto file = folder.getChildFile ("xml.wav");
        file.replaceWithData (data.getData(), data.getSize());

        const auto opening = WavFileOpening::open (file);
        // A reader is required in every case: refusing the XML drops only the code, never the
        // file.
        ASSERT_NE (opening.reader, nullptr) << c.name;
        EXPECT_EQ (opening.isrc, c.expectedCode) << c.name;
    }
}
