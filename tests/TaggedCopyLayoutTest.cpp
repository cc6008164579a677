/*
 * Checks the byte layout of copies that writeTaggedCopy produces. It covers chunk order, chunk
 * sizes, padding, and the exact bext, axml, INFO and ID3 payloads. save() copies source.wav to
 * copy.wav, checks the temporary sibling is gone and returns the copy's chunk list. readCopy opens
 * the copy with JUCE's WAV reader, and id3Frames reads the tag back through TagLib. The tests also
 * cover replacing an older code everywhere, carrying ID3 frames and INFO entries over, the format
 * chosen for each source, unchanged audio, odd-length data, an RF64 source, and a byte-for-byte
 * match with a copy made through JUCE's writer using makeMetadataSet, fixWrittenHeader and
 * appendTagChunks.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/HeaderFixups.h"
#include "wavwrite/MetadataSet.h"
#include "wavwrite/TagChunks.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/privateframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    const String code { "GBABC2400001" };
    using Ids = std::vector<std::string>;

    struct TaggedCopyLayout  : public ::testing::Test
    {
        /** Saves the source as "copy.wav" and lists the copy's chunks. */
        std::vector<ListedChunk> save()
        {
            // A failed save is reported but the test goes on, so the chunk listing still shows
            // what the copy holds.
            const auto result = writeTaggedCopy (source, copy, code, UnreplacedCopy::keep);
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_FALSE (copy.getSiblingFile ("copy_temp.wav").exists());
            return listChunks (copy);
        }

        std::unique_ptr<AudioFormatReader> readCopy() const
        {
            // With true, the format deletes the stream if opening fails; on success the reader
            // owns it, hence the release.
            return std::unique_ptr<AudioFormatReader> (WavAudioFormat().createReaderFor (copy.createInputStream().release(), true));
        }

        ScopedTempFolder folder;
        File source { folder.getChildFile ("source.wav") };
        File copy { folder.getChildFile ("copy.wav") };
    };

    std::string codingHistory (const ListedChunk& bext)
    {
        // The BWF bext chunk has a 602-byte fixed part, and the coding history starts right after
        // it. It is read as a NUL-terminated string, so any zero padding after it is dropped.
        return { static_cast<const char*> (bext.data.getData()) + 602 };
    }

    std::string dataOf (const ListedChunk& chunk)
    {
        // The whole payload is kept, embedded NULs included, so it can be compared with literals
        // that contain \0.
        return { static_cast<const char*> (chunk.data.getData()), chunk.data.getSize() };
    }

    /** The frames of the copy's ID3v2 tag, as TagLib reads them back: identifier and text. */
    std::vector<std::pair<std::string, std::string>> id3Frames (const File& file)
    {
        // Properties are not read, only the tag. Frames come back in stored order, and their text
        // is converted to UTF-8.
        TagLib::RIFF::WAV::File wav (file.getFullPathName().toRawUTF8(), false);
        std::vector<std::pair<std::string, std::string>> frames;

        if (wav.hasID3v2Tag())
            for (const auto* frame : wav.ID3v2Tag()->frameList())
                frames.emplace_back (std::string (frame->frameID().data(), frame->frameID().size()),
                                     frame->toString().to8Bit (true));

        return frames;
    }
}

TEST_F (TaggedCopyLayout, ASourceWithoutMetadataGetsTheCodeInAllThreePlaces)
{
    writeWav (source, 2, 44100, 16, noise (4000));
    const auto chunks = save();

    // JUCE's default sampler chunk stays as padding of the same size.
    EXPECT_EQ (chunkIds (copy), (Ids { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" }));
    // The fifth chunk is the JUNK that takes the place of JUCE's sampler chunk: 60 zero bytes.
    EXPECT_EQ (chunks[4].data.getSize(), 60u);
    EXPECT_EQ (chunks[4].data, MemoryBlock (60, true));

    EXPECT_EQ (codingHistory (chunks[2]), "A=PCM,F=44100,W=16,M=stereo,T=Quorvex Corvana");
    EXPECT_EQ (chunks[2].data.getSize(), 648u);

    // 4 for INFO, plus 8 for the entry header, plus 13 for the code and its NUL, plus 1 pad byte
    // to an even size, gives 26.
    const std::string expectedInfo ("INFO" "ISRC" "\x0d\0\0\0" "GBABC2400001" "\0\0", 26);
    EXPECT_EQ (dataOf (chunks[7]), expectedInfo);

    const auto id3 = dataOf (chunks[6]);
    // An ID3v2.4 header: "ID3", major version 4, revision 0.
    EXPECT_EQ (id3.substr (0, 5), std::string ("ID3\x04\0", 5));
    const auto tsrc = id3.find ("TSRC");
    ASSERT_NE (tsrc, std::string::npos);
    // A v2.4 frame header has a 4-byte ID, a 4-byte size and 2 flag bytes, so the text begins 10
    // bytes after "TSRC". The size 13 is one encoding byte plus 12 characters.
    EXPECT_EQ (id3.substr (tsrc + 4, 4), std::string ("\0\0\0\x0d", 4));    // frame size 13
    EXPECT_EQ (id3.substr (tsrc + 10, 13), "\x03" "GBABC2400001");          // UTF-8 text
    EXPECT_EQ (id3Frames (copy), (std::vector<std::pair<std::string, std::string>> { { "TSRC", "GBABC2400001" } }));

    MemoryBlock whole;
    copy.loadFileAsData (whole);
    // The RIFF size at offset 4 must cover the whole file minus its 8-byte header, tags included.
    EXPECT_EQ (copy.getSize() - 8, (int64) ByteOrder::littleEndianInt (static_cast<const char*> (whole.getData()) + 4));

    const auto reader = readCopy();
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->metadataValues[WavAudioFormat::internationalStandardRecordingCode], code);
}

TEST_F (TaggedCopyLayout, TheAxmlDeclaresAValidNamespaceAndKeepsItsSize)
{
    writeWav (source, 1, 48000, 24, noise (300));
    const auto chunks = save();
    const auto* axml = findChunk (chunks, "axml");
    ASSERT_NE (axml, nullptr);

    // The XML text runs up to its first NUL. The rest of the 976-byte payload must be zeros, which
    // the next checks confirm.
    const auto text = std::string (static_cast<const char*> (axml->data.getData()));
    EXPECT_EQ (axml->data.getSize(), 976u);
    EXPECT_EQ (text.size(), 487u);
    EXPECT_EQ (axml->data, [&] { MemoryBlock b (976, true); b.copyFrom (text.data(), 0, text.size()); return b; }());
    EXPECT_NE (text.find ("<ebucore:ebuCoreMain xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "), std::string::npos);
    EXPECT_NE (text.find ("<dc:identifier>ISRC:GBABC2400001</dc:identifier>"), std::string::npos);

    // Parsing the text shows that the namespace declaration is well formed, not just present.
    const auto xml = parseXML (String (text));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("xmlns:dc"), "http://purl.org/dc/elements/1.1/");
}

TEST_F (TaggedCopyLayout, BextDescriptionIsKeptAndTheCodingHistoryReplaced)
{
    writeWav (source, 2, 44100, 24, noise (600),
              { bextChunk ("Mix A", "A=PCM,F=48000,W=24,M=stereo\r\nA=PCM,F=44100,W=24,M=stereo\r\n") });
    const auto chunks = save();
    const auto* bext = findChunk (chunks, "bext");
    ASSERT_NE (bext, nullptr);

    // The description at the start of bext is kept. The coding history is replaced by one new line
    // built from the source's 44100 Hz and 24 bits, not added to the old lines.
    EXPECT_EQ (std::string (static_cast<const char*> (bext->data.getData())), "Mix A");
    EXPECT_EQ (codingHistory (*bext), "A=PCM,F=44100,W=24,M=stereo,T=Quorvex Corvana");
}

TEST_F (TaggedCopyLayout, Id3FramesAreCarriedOverWholeWithOneNewTsrc)
{
    struct Case { int version; const char* name; };

    // A v2.3 and a v2.4 source must both produce a v2.4 tag in the copy.
    for (const auto& c : { Case { 3, "v2.3 source" }, Case { 4, "v2.4 source" } })
    {
        TagLib::ID3v2::Tag tag;
        addTextFrame (tag, "TIT2", "Song");
        addTextFrame (tag, "TSRC", "USXYZ9900001");
        // Two TSRC frames go in, and the copy must have exactly one, holding the new code.
        addTextFrame (tag, "TSRC", "USXYZ9900002");

        auto* comment = new TagLib::ID3v2::CommentsFrame();
        comment->setLanguage ("eng");
        comment->setDescription ("note");
        comment->setText ("first");
        tag.addFrame (comment);

        auto* secondComment = new TagLib::ID3v2::CommentsFrame();
        secondComment->setText ("second");
        tag.addFrame (secondComment);

        auto* picture = new TagLib::ID3v2::AttachedPictureFrame();
        picture->setMimeType ("image/png");
        picture->setPicture (TagLib::ByteVector ("\x89PNG fake", 9));
        tag.addFrame (picture);

        auto* userText = new TagLib::ID3v2::UserTextIdentificationFrame();
        userText->setDescription ("MOOD");
        userText->setText ("calm");
        tag.addFrame (userText);

        tag.addFrame (new TagLib::ID3v2::PrivateFrame());
        // The owner is set through the frame list after adding, because the PRIV frame was added
        // without a pointer kept.
        dynamic_cast<TagLib::ID3v2::PrivateFrame*> (tag.frameList ("PRIV").front())->setOwner ("corvana.test");

        writeWav (source, 2, 44100, 16, noise (400), { id3Chunk (tag, c.version) });
        save();

        TagLib::RIFF::WAV::File wav (copy.getFullPathName().toRawUTF8(), false);
        ASSERT_TRUE (wav.hasID3v2Tag()) << c.name;
        const auto* copied = wav.ID3v2Tag();
        EXPECT_EQ (copied->header()->majorVersion(), 4u) << c.name;

        std::vector<std::string> order;
        for (const auto* frame : copied->frameList())
            order.emplace_back (frame->frameID().data(), 4);

        // The source map's order (APIC, COMM, PRIV, TIT2, TSRC, TXXX); TSRC in its own place.
        EXPECT_EQ (order, (Ids { "APIC", "COMM", "COMM", "PRIV", "TIT2", "TSRC", "TXXX" })) << c.name;

        const auto& tsrc = copied->frameList ("TSRC");
        ASSERT_EQ (tsrc.size(), 1u) << c.name;
        EXPECT_EQ (tsrc.front()->toString(), "GBABC2400001") << c.name;
        EXPECT_EQ (copied->frameList ("TIT2").front()->toString(), "Song") << c.name;

        const auto comments = copied->frameList ("COMM");
        const auto* firstCopy = dynamic_cast<const TagLib::ID3v2::CommentsFrame*> (comments.front());
        ASSERT_NE (firstCopy, nullptr) << c.name;
        EXPECT_EQ (firstCopy->text(), "first");
        EXPECT_EQ (firstCopy->description(), "note");
        EXPECT_EQ (firstCopy->language(), "eng");
        EXPECT_EQ (dynamic_cast<const TagLib::ID3v2::CommentsFrame*> (comments.back())->text(), "second");

        const auto* pictureCopy = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*> (copied->frameList ("APIC").front());
        ASSERT_NE (pictureCopy, nullptr) << c.name;
        EXPECT_EQ (pictureCopy->mimeType(), "image/png");
        EXPECT_EQ (pictureCopy->picture(), TagLib::ByteVector ("\x89PNG fake", 9));

        const auto* userTextCopy = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*> (copied->frameList ("TXXX").front());
        ASSERT_NE (userTextCopy, nullptr) << c.name;
        EXPECT_EQ (userTextCopy->description(), "MOOD");
        // The first field of a TXXX frame is its description, and the last is its text.
        EXPECT_EQ (userTextCopy->fieldList().back(), "calm");

        const auto* privateCopy = dynamic_cast<const TagLib::ID3v2::PrivateFrame*> (copied->frameList ("PRIV").front());
        ASSERT_NE (privateCopy, nullptr) << c.name;
        EXPECT_EQ (privateCopy->owner(), "corvana.test");
    }
}

TEST_F (TaggedCopyLayout, TsrcComesLastWhenTheSourceHadNone)
{
    TagLib::ID3v2::Tag tag;
    // TPE1 is added before TIT2 but comes out after it, following the frame map's order. Empty
    // entries left by the lookups below add no frames.
    addTextFrame (tag, "TPE1", "Artist");
    addTextFrame (tag, "TIT2", "Song");
    tag.title();   // TagLib's getters may leave empty lists in the frame map
    tag.frameList ("TALB");
    writeWav (source, 2, 44100, 16, noise (400), { id3Chunk (tag, 4) });
    save();

    EXPECT_EQ (id3Frames (copy), (std::vector<std::pair<std::string, std::string>> {
                                     { "TIT2", "Song" }, { "TPE1", "Artist" }, { "TSRC", "GBABC2400001" } }));
}

TEST_F (TaggedCopyLayout, InfoEntriesAreCopiedInOrderWithTheNewIsrc)
{
    struct Case { std::vector<std::pair<std::string, std::string>> source; std::string expected; };

    const Case cases[] =
    {
        { { { "INAM", "Song" }, { "IART", "Band" } },
          std::string ("INFO" "IART\x05\0\0\0" "Band\0\0" "INAM\x05\0\0\0" "Song\0\0" "ISRC\x0d\0\0\0" "GBABC2400001\0\0", 54) },
        // An old ISRC entry gives way to the code; an odd-length text and an empty one around it.
        { { { "ISRC", "USXYZ9900001" }, { "ICMT", "odd" }, { "IGNR", "" } },
          std::string ("INFO" "ICMT\x04\0\0\0" "odd\0" "ISRC\x0d\0\0\0" "GBABC2400001\0\0", 38) },
        // Latin-1 bytes above 127 come out unchanged.
        { { { "INAM", "Caf\xe9 \xfc\xdf" } },
          std::string ("INFO" "INAM\x08\0\0\0" "Caf\xe9 \xfc\xdf\0" "ISRC\x0d\0\0\0" "GBABC2400001\0\0", 42) },
    };

    for (const auto& c : cases)
    {
        writeWav (source, 1, 44100, 16, noise (202), { infoList (c.source) });
        const auto chunks = save();

        const auto ids = chunkIds (copy);
        EXPECT_EQ (ids.back(), "LIST");
        // Exactly one LIST remains: the source's INFO list is not kept beside the new one.
        EXPECT_EQ (std::count (ids.begin(), ids.end(), "LIST"), 1);
        EXPECT_EQ (dataOf (chunks.back()), c.expected);
    }
}

TEST_F (TaggedCopyLayout, FormatFollowsTheSource)
{
    struct Case
    {
        const char* name;
        int channels, bits, formatTag;
        Ids ids;
        int expectedFormatTag, fmtSize;
        const char* history;
    };

    const Case cases[] =
    {
        { "6 channels", 6, 24, 1, { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" },
          0xfffe, 40, "A=PCM,F=44100,W=24,M=stereo,T=Quorvex Corvana" },
        { "32-bit integer", 2, 32, 1, { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" },
          3, 16, "A=PCM,F=44100,W=32,M=stereo,T=Quorvex Corvana" },
        { "mono", 1, 16, 1, { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" },
          1, 16, "A=PCM,F=44100,W=16,M=mono,T=Quorvex Corvana" },
    };

    for (const auto& c : cases)
    {
        // Channels × bytes per sample × 100 gives 100 frames for each case.
        writeWav (source, c.channels, 44100, c.bits, noise ((size_t) (c.channels * c.bits / 8 * 100)), {}, c.formatTag);
        const auto chunks = save();

        EXPECT_EQ (chunkIds (copy), c.ids) << c.name;
        const auto* fmt = findChunk (chunks, "fmt ");
        ASSERT_NE (fmt, nullptr);
        EXPECT_EQ (fmt->data.getSize(), (size_t) c.fmtSize) << c.name;
        EXPECT_EQ (ByteOrder::littleEndianShort (fmt->data.getData()), c.expectedFormatTag) << c.name;
        EXPECT_EQ (codingHistory (*findChunk (chunks, "bext")), c.history) << c.name;
        // The leading JUNK shrinks by what the fmt chunk grows: 8 + 28 + 8 + 40 and 8 + 52 + 8 +
        // 16 both make 84. So the chunks that follow keep their offsets.
        EXPECT_EQ (chunks.front().data.getSize(), c.fmtSize == 40 ? 28u : 52u) << c.name;
    }
}

TEST_F (TaggedCopyLayout, OddDataIsPaddedAndTheTagStartsEven)
{
    writeWav (source, 1, 22050, 8, noise (1001));
    const auto chunks = save();
    const auto* data = findChunk (chunks, "data");
    const auto* id3 = findChunk (chunks, "ID3 ");
    ASSERT_NE (data, nullptr);
    ASSERT_NE (id3, nullptr);

    // 1001 bytes of 8-bit mono audio keep their size field of 1001. One zero pad byte follows, so
    // the ID3 chunk starts 1002 bytes after the data header, on an even offset.
    EXPECT_EQ (data->data.getSize(), 1001u);
    EXPECT_EQ (id3->offset, data->offset + 8 + 1002);
    EXPECT_EQ (id3->offset % 2, 0);

    MemoryBlock whole;
    copy.loadFileAsData (whole);
    EXPECT_EQ (whole[(size_t) data->offset + 8 + 1001], 0);
}

TEST_F (TaggedCopyLayout, AudioIsSampleIdentical)
{
    struct Case { const char* name; int channels, bits, formatTag; };

    const Case cases[] =
    {
        { "8-bit", 1, 8, 1 },
        { "16-bit", 2, 16, 1 },
        { "24-bit", 2, 24, 1 },
        { "32-bit float", 2, 32, 3 },
        { "24-bit, 6 channels", 6, 24, 1 },
    };

    for (const auto& c : cases)
    {
        // 30011 frames is an odd count, so the data chunk ends on an odd byte for the 8-bit case.
        const auto audio = noise ((size_t) (c.channels * c.bits / 8 * 30011), c.bits);
        writeWav (source, c.channels, 96000, c.bits, audio, {}, c.formatTag);
        const auto chunks = save();
        const auto* data = findChunk (chunks, "data");
        ASSERT_NE (data, nullptr) << c.name;
        EXPECT_TRUE (data->data == audio) << c.name;
    }
}

TEST_F (TaggedCopyLayout, ASamplerChunkOfTheSourceIsKept)
{
    MemoryBlock sampler (36, true);
    sampler[12] = 64;   // unity note
    writeWav (source, 2, 44100, 16, noise (400), { chunk ("smpl", sampler) });
    const auto chunks = save();

    // The source's smpl chunk takes the place that otherwise holds the JUNK padding, with its
    // payload intact.
    EXPECT_EQ (chunkIds (copy), (Ids { "JUNK", "fmt ", "bext", "axml", "smpl", "data", "ID3 ", "LIST" }));
    EXPECT_EQ (findChunk (chunks, "smpl")->data[12], 64);
}

TEST_F (TaggedCopyLayout, TheCopyReplacesAnOldCodeEverywhere)
{
    // The fixture's source is pointed at first.wav, which gets an older code before coded.wav
    // becomes the source.
    TaggedCopyLayout::source = folder.getChildFile ("first.wav");
    writeWav (source, 2, 44100, 16, noise (400));
    ASSERT_TRUE (writeTaggedCopy (source, folder.getChildFile ("coded.wav"), "USXYZ9900001", UnreplacedCopy::keep).wasOk());

    source = folder.getChildFile ("coded.wav");
    save();

    const auto reader = readCopy();
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->metadataValues[WavAudioFormat::internationalStandardRecordingCode], code);
    EXPECT_EQ (id3Frames (copy), (std::vector<std::pair<std::string, std::string>> { { "TSRC", "GBABC2400001" } }));
    // Saving a file that already carries a code gives the same chunk layout as a fresh file, with
    // no repeated chunks.
    EXPECT_EQ (chunkIds (copy), (Ids { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" }));
    EXPECT_EQ (dataOf (listChunks (copy).back()), std::string ("INFO" "ISRC" "\x0d\0\0\0" "GBABC2400001" "\0\0", 26));
}

TEST_F (TaggedCopyLayout, TheByteCopyWritesWhatJucesWriterWould)
{
    struct Case { const char* name; int channels, bits, formatTag, frames; };

    const Case cases[] =
    {
        { "8-bit mono, odd", 1, 8, 1, 1001 },
        { "16-bit stereo", 2, 16, 1, 5000 },
        { "24-bit, 6 channels", 6, 24, 1, 777 },
        { "32-bit float", 2, 32, 3, 3000 },
    };

    for (const auto& c : cases)
    {
        TagLib::ID3v2::Tag tag;
        addTextFrame (tag, "TIT2", "Song");
        writeWav (source, c.channels, 48000, c.bits, noise ((size_t) (c.channels * c.bits / 8 * c.frames)),
                  { bextChunk ("Mix A", "A=PCM\r\n"), infoList ({ { "IART", "Band" } }), id3Chunk (tag, 3) }, c.formatTag);
        save();

        // The same copy through JUCE's writer, sample by sample, with the same fix-ups and tags.
        const auto throughWriter = folder.getChildFile ("writer.wav");
        // JUCE's file output stream writes at the end of an existing file, so the previous case's
        // file is removed first.
        throughWriter.deleteFile();
        {
            std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (source.createInputStream().release(), true));
            ASSERT_NE (reader, nullptr);
            const auto rate = (int) reader->sampleRate;
            auto stream = throughWriter.createOutputStream();
            std::unique_ptr<AudioFormatWriter> writer (WavAudioFormat().createWriterFor (
                stream.release(), rate, reader->numChannels, (int) reader->bitsPerSample,
                makeMetadataSet (reader->metadataValues, code, rate, reader->bitsPerSample, reader->numChannels), 0));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioReader (*reader, 0, reader->lengthInSamples));
        }

        const auto chunks = readRiffChunkList (throughWriter);
        ASSERT_TRUE (fixWrittenHeader (throughWriter, chunks, false).wasOk());
        ASSERT_TRUE (appendTagChunks (throughWriter, chunks, takeSourceTagSnapshot (source), code).wasOk());

        MemoryBlock expected, actual;
        throughWriter.loadFileAsData (expected);
        copy.loadFileAsData (actual);
        EXPECT_TRUE (actual == expected) << c.name;
    }
}

TEST_F (TaggedCopyLayout, ASmallRF64SourceSavesAsRiff)
{
    const auto audio = noise (4000);
    // The data chunk's own size field holds 0xffffffff, as RF64 does, while the real sizes go into
    // the RF64 header. This small source is saved as plain RIFF with the usual layout.
    write (source, rf64 ({ fmtChunk (2, 44100, 16), chunkWithSize ("data", audio, 0xffffffff) },
                         4 + 36 + 24 + 8 + audio.getSize(), audio.getSize()));
    const auto chunks = save();

    EXPECT_EQ (chunkIds (copy), (Ids { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" }));
    EXPECT_TRUE (findChunk (chunks, "data")->data == audio);
}

TEST_F (TaggedCopyLayout, TheDataFollowsTheLastChunkBeforeItWhereverTheSourcesAudioStarts)
{
    // Nothing pads the copy's audio to the source's offset: readers downstream check the chunk order.
    struct Case { const char* name; size_t before; int bits; };

    const Case cases[] =
    {
        { "plain header",                  0,    16 },
        { "a chunk before the data",       3000, 16 },
        { "a block before the data",       4052, 24 },
        { "an odd chunk before the data",  4051, 16 },
        { "32-bit integer, through JUCE's writer", 0, 32 },
    };

    for (const auto& c : cases)
    {
        const auto audio = noise ((size_t) (2 * c.bits / 8 * 1000));
        std::vector<MemoryBlock> before;

        // A chunk of zeros sits before the audio. The odd size 4051 also puts a pad byte in the
        // source.
        if (c.before > 0)
            before.push_back (chunk ("abcd", MemoryBlock (c.before, true)));

        writeWav (source, 2, 44100, c.bits, audio, before);
        const auto chunks = save();
        EXPECT_EQ (chunkIds (copy), (Ids { "JUNK", "fmt ", "bext", "axml", "JUNK", "data", "ID3 ", "LIST" })) << c.name;

        // JUNK 8 + 52, fmt 8 + 16, bext 8 + 648, axml 8 + 976, JUCE's sampler chunk as JUNK 8 + 60.
        const auto* data = findChunk (chunks, "data");
        ASSERT_NE (data, nullptr) << c.name;
        // 12 + 60 + 24 + 656 + 984 + 68 = 1804 bytes in every case, whatever came before the
        // source's data.
        EXPECT_EQ (data->offset, 12 + 60 + 24 + 656 + 984 + 68) << c.name;
    }
}
