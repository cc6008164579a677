#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <string>
#include <utility>
#include <vector>

/** Small WAV files built in the tests, byte by byte, so that a test decides every chunk,
    including broken ones; and files written by JUCE's own writer.
*/
namespace WavFixtures
{
    using Entries = std::vector<std::pair<std::string, std::string>>;

    inline void appendUInt32 (juce::MemoryBlock& block, juce::uint32 value)
    {
        const juce::uint8 bytes[] = { (juce::uint8) value, (juce::uint8) (value >> 8),
                                      (juce::uint8) (value >> 16), (juce::uint8) (value >> 24) };
        block.append (bytes, sizeof (bytes));
    }

    inline void appendUInt16 (juce::MemoryBlock& block, int value)
    {
        const juce::uint8 bytes[] = { (juce::uint8) value, (juce::uint8) (value >> 8) };
        block.append (bytes, sizeof (bytes));
    }

    inline void appendText (juce::MemoryBlock& block, const std::string& bytes)
    {
        block.append (bytes.data(), bytes.size());
    }

    /** The identifier, the given size (normally the data's), the data and a pad byte after odd data. */
    inline juce::MemoryBlock chunkWithSize (const std::string& id, const juce::MemoryBlock& data, juce::uint32 declaredSize)
    {
        jassert (id.size() == 4);
        juce::MemoryBlock block;
        appendText (block, id);
        appendUInt32 (block, declaredSize);
        block.append (data.getData(), data.getSize());

        if (data.getSize() % 2 != 0)
            block.append ("", 1);

        return block;
    }

    inline juce::MemoryBlock chunk (const std::string& id, const juce::MemoryBlock& data)
    {
        return chunkWithSize (id, data, (juce::uint32) data.getSize());
    }

    inline juce::MemoryBlock chunk (const std::string& id, const std::string& bytes)
    {
        return chunk (id, juce::MemoryBlock (bytes.data(), bytes.size()));
    }

    /** A 16-byte fmt chunk; format tag 1 is integer PCM, 3 is IEEE float. */
    inline juce::MemoryBlock fmtChunk (int channels = 2, int sampleRate = 44100, int bitsPerSample = 16, int formatTag = 1)
    {
        const auto blockAlign = channels * bitsPerSample / 8;
        juce::MemoryBlock data;
        appendUInt16 (data, formatTag);
        appendUInt16 (data, channels);
        appendUInt32 (data, (juce::uint32) sampleRate);
        appendUInt32 (data, (juce::uint32) sampleRate * (juce::uint32) blockAlign);   // wraps like a hostile header
        appendUInt16 (data, blockAlign);
        appendUInt16 (data, bitsPerSample);
        return chunk ("fmt ", data);
    }

    /** A 40-byte WAVE_FORMAT_EXTENSIBLE fmt chunk of integer PCM with no speakers in its mask. */
    inline juce::MemoryBlock extensibleFmtChunk (int channels, int sampleRate = 44100, int bitsPerSample = 16)
    {
        const auto blockAlign = channels * bitsPerSample / 8;
        juce::MemoryBlock data;
        appendUInt16 (data, 0xfffe);
        appendUInt16 (data, channels);
        appendUInt32 (data, (juce::uint32) sampleRate);
        appendUInt32 (data, (juce::uint32) sampleRate * (juce::uint32) blockAlign);
        appendUInt16 (data, blockAlign);
        appendUInt16 (data, bitsPerSample);
        appendUInt16 (data, 22);                // the size of the extension
        appendUInt16 (data, bitsPerSample);     // valid bits
        appendUInt32 (data, 0);                 // speaker mask
        data.append ("\x01\0\0\0\0\0\x10\0\x80\0\0\xaa\0\x38\x9b\x71", 16);    // KSDATAFORMAT_SUBTYPE_PCM
        return chunk ("fmt ", data);
    }

    /** A data chunk of the given size filled with a pattern that is not silence. */
    inline juce::MemoryBlock dataChunk (size_t numBytes = 400)
    {
        juce::MemoryBlock data (numBytes);

        for (size_t i = 0; i < numBytes; ++i)
            data[i] = (char) ((i * 37 + 11) & 0xff);

        return chunk ("data", data);
    }

    /** An EBU Core axml document of the shape JUCE reads, with this text in dc:identifier. */
    inline juce::MemoryBlock axmlChunk (const std::string& identifierText)
    {
        const std::string xml = "<ebucore:ebuCoreMain xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                "xmlns:ebucore=\"urn:ebu:metadata-schema:ebuCore_2012\">"
                                "<ebucore:coreMetadata><ebucore:identifier formatLabel=\"ISRC\">"
                                "<dc:identifier>" + identifierText + "</dc:identifier>"
                                "</ebucore:identifier></ebucore:coreMetadata></ebucore:ebuCoreMain>";
        return chunk ("axml", xml);
    }

    /** A LIST/INFO chunk; each text is written as given, followed by a zero byte. */
    inline juce::MemoryBlock infoList (const Entries& entries)
    {
        juce::MemoryBlock data;
        appendText (data, "INFO");

        for (const auto& [id, text] : entries)
        {
            const auto entry = chunk (id, text + '\0');
            data.append (entry.getData(), entry.getSize());
        }

        return chunk ("LIST", data);
    }

    inline void appendSyncSafe (juce::MemoryBlock& block, juce::uint32 value)
    {
        const juce::uint8 bytes[] = { (juce::uint8) ((value >> 21) & 0x7f), (juce::uint8) ((value >> 14) & 0x7f),
                                      (juce::uint8) ((value >> 7) & 0x7f), (juce::uint8) (value & 0x7f) };
        block.append (bytes, sizeof (bytes));
    }

    /** An ID3v2 tag of text frames, as version 2.3 (Latin-1 texts) or 2.4 (UTF-8 texts). */
    inline juce::MemoryBlock id3Tag (const Entries& textFrames, int majorVersion = 4)
    {
        juce::MemoryBlock frames;

        for (const auto& [id, text] : textFrames)
        {
            const auto body = std::string (1, majorVersion == 4 ? '\3' : '\0') + text;
            appendText (frames, id);

            if (majorVersion == 4)
                appendSyncSafe (frames, (juce::uint32) body.size());
            else
                appendUInt32 (frames, juce::ByteOrder::swap ((juce::uint32) body.size()));

            appendUInt16 (frames, 0);
            appendText (frames, body);
        }

        juce::MemoryBlock tag;
        appendText (tag, "ID3");
        const juce::uint8 versionAndFlags[] = { (juce::uint8) majorVersion, 0, 0 };
        tag.append (versionAndFlags, sizeof (versionAndFlags));
        appendSyncSafe (tag, (juce::uint32) frames.getSize());
        tag.append (frames.getData(), frames.getSize());
        return tag;
    }

    inline juce::MemoryBlock id3Chunk (const Entries& textFrames, int majorVersion = 4)
    {
        return chunk ("ID3 ", id3Tag (textFrames, majorVersion));
    }

    /** A Broadcast Wave bext chunk with a description and a coding history. */
    inline juce::MemoryBlock bextChunk (const std::string& description, const std::string& codingHistory)
    {
        juce::MemoryBlock data (602, true);
        data.copyFrom (description.data(), 0, juce::jmin ((size_t) 256, description.size()));
        appendText (data, codingHistory + '\0');
        return chunk ("bext", data);
    }

    /** "RIFF", the size of what follows, "WAVE" and the chunks. */
    inline juce::MemoryBlock riff (const std::vector<juce::MemoryBlock>& chunks)
    {
        juce::MemoryBlock body;
        appendText (body, "WAVE");

        for (const auto& c : chunks)
            body.append (c.getData(), c.getSize());

        juce::MemoryBlock file;
        appendText (file, "RIFF");
        appendUInt32 (file, (juce::uint32) body.getSize());
        file.append (body.getData(), body.getSize());
        return file;
    }

    /** An RF64 file: "RF64", "WAVE", a ds64 chunk with the given sizes, then the chunks;
        a data chunk among them should carry the size 0xFFFFFFFF (see chunkWithSize).
    */
    inline juce::MemoryBlock rf64 (const std::vector<juce::MemoryBlock>& chunks, juce::uint64 riffSize, juce::uint64 dataSize)
    {
        juce::MemoryBlock ds64;
        appendUInt32 (ds64, (juce::uint32) riffSize);
        appendUInt32 (ds64, (juce::uint32) (riffSize >> 32));
        appendUInt32 (ds64, (juce::uint32) dataSize);
        appendUInt32 (ds64, (juce::uint32) (dataSize >> 32));
        ds64.append (juce::MemoryBlock (12, true).getData(), 12);   // sample count, table length

        juce::MemoryBlock file;
        appendText (file, "RF64");
        appendUInt32 (file, 0xffffffff);
        appendText (file, "WAVE");
        const auto ds64Chunk = chunk ("ds64", ds64);
        file.append (ds64Chunk.getData(), ds64Chunk.getSize());

        for (const auto& c : chunks)
            file.append (c.getData(), c.getSize());

        return file;
    }

    /** A plain 16-bit stereo WAV with the extra chunks before its data. */
    inline juce::MemoryBlock wavWith (std::vector<juce::MemoryBlock> extraChunks)
    {
        extraChunks.insert (extraChunks.begin(), fmtChunk());
        extraChunks.push_back (dataChunk());
        return riff (extraChunks);
    }

    inline juce::File write (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // replaceWithData deletes the file when there is nothing to write.
        file.deleteFile();
        file.create();

        if (! bytes.isEmpty())
            file.replaceWithData (bytes.getData(), bytes.getSize());

        return file;
    }

    /** A file written by JUCE's WAV writer with these metadata values, holding a ramp. */
    inline juce::File writeWithJuce (const juce::File& file,
                                     const juce::StringPairArray& metadata,
                                     int numFrames = 1000,
                                     int channels = 2,
                                     int bitsPerSample = 16,
                                     double sampleRate = 44100.0)
    {
        file.deleteFile();
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) channels, bitsPerSample, metadata, 0));
        jassert (writer != nullptr);
        stream.release();

        juce::AudioBuffer<float> buffer (channels, numFrames);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numFrames; ++i)
                buffer.setSample (ch, i, (float) ((i + 13 * ch) % 200) / 100.0f - 1.0f);

        writer->writeFromAudioSampleBuffer (buffer, 0, numFrames);
        return file;
    }

    /** Deterministic noise, for audio that no format conversion leaves unchanged by chance. */
    inline juce::MemoryBlock noise (size_t numBytes, juce::int64 seed = 1)
    {
        juce::Random random (seed);
        juce::MemoryBlock data (numBytes);

        for (size_t i = 0; i < numBytes; ++i)
            data[i] = (char) random.nextInt (256);

        return data;
    }

    /** A WAV file of the given format: fmt, the extra chunks, then the audio bytes as its data. */
    inline juce::File writeWav (const juce::File& file, int channels, int sampleRate, int bitsPerSample,
                                const juce::MemoryBlock& audio, std::vector<juce::MemoryBlock> extraChunks = {},
                                int formatTag = 1)
    {
        extraChunks.insert (extraChunks.begin(), fmtChunk (channels, sampleRate, bitsPerSample, formatTag));
        extraChunks.push_back (chunk ("data", audio));
        return write (file, riff (extraChunks));
    }

    /** An "ID3 " chunk holding a TagLib tag (any frame types) rendered as version 2.3 or 2.4. */
    inline juce::MemoryBlock id3Chunk (const TagLib::ID3v2::Tag& tag, int majorVersion)
    {
        const auto rendered = tag.render (majorVersion == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
        return chunk ("ID3 ", juce::MemoryBlock (rendered.data(), rendered.size()));
    }

    inline void addTextFrame (TagLib::ID3v2::Tag& tag, const char* id, const char* text)
    {
        auto* frame = new TagLib::ID3v2::TextIdentificationFrame (id, TagLib::String::Latin1);
        frame->setText (TagLib::String (text, TagLib::String::UTF8));
        tag.addFrame (frame);
    }

    /** One top-level chunk of a RIFF file as read back by listChunks, with its header's offset. */
    struct ListedChunk
    {
        std::string id;
        juce::int64 offset;
        juce::MemoryBlock data;
    };

    /** The top-level chunks of a RIFF file, read independently of the code under test. */
    inline std::vector<ListedChunk> listChunks (const juce::File& file)
    {
        juce::MemoryBlock whole;
        file.loadFileAsData (whole);
        std::vector<ListedChunk> chunks;

        if (whole.getSize() < 12 || std::string (static_cast<const char*> (whole.getData()), 4) != "RIFF")
            return chunks;

        const auto* bytes = static_cast<const unsigned char*> (whole.getData());

        for (size_t position = 12; position + 8 <= whole.getSize();)
        {
            const size_t size = bytes[position + 4] | (bytes[position + 5] << 8)
                              | (bytes[position + 6] << 16) | ((size_t) bytes[position + 7] << 24);
            const auto available = juce::jmin (size, whole.getSize() - position - 8);
            chunks.push_back ({ std::string ((const char*) bytes + position, 4), (juce::int64) position,
                                { bytes + position + 8, available } });
            position += 8 + size + (size & 1);
        }

        return chunks;
    }

    inline std::vector<std::string> chunkIds (const juce::File& file)
    {
        std::vector<std::string> ids;

        for (const auto& listed : listChunks (file))
            ids.push_back (listed.id);

        return ids;
    }

    inline const ListedChunk* findChunk (const std::vector<ListedChunk>& chunks, const std::string& id)
    {
        for (const auto& listed : chunks)
            if (listed.id == id)
                return &listed;

        return nullptr;
    }

    /** A pointer into a list that is about to go would dangle: keep the list. */
    const ListedChunk* findChunk (std::vector<ListedChunk>&& chunks, const std::string& id) = delete;
}
