#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <string>
#include <utility>
#include <vector>

/** Builders for WAV test files, byte by byte, and an independent chunk lister to check them. */
namespace WavFixtures
{
    struct Chunk
    {
        std::string id;
        juce::MemoryBlock data;
    };

    inline juce::MemoryBlock bytes (const std::string& s)    { return { s.data(), s.size() }; }

    inline void appendLE (juce::MemoryBlock& block, juce::uint64 value, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
        {
            const auto byte = (char) ((value >> (8 * i)) & 0xff);
            block.append (&byte, 1);
        }
    }

    /** A plain 16-byte "fmt " chunk; format tag 1 (PCM) or 3 (IEEE float). */
    inline Chunk fmtChunk (int channels, int rate, int bits, int formatTag = 1)
    {
        const auto blockAlign = channels * ((bits + 7) / 8);
        juce::MemoryBlock data;
        appendLE (data, (juce::uint64) formatTag, 2);
        appendLE (data, (juce::uint64) channels, 2);
        appendLE (data, (juce::uint64) rate, 4);
        appendLE (data, (juce::uint64) (rate * blockAlign), 4);
        appendLE (data, (juce::uint64) blockAlign, 2);
        appendLE (data, (juce::uint64) bits, 2);
        return { "fmt ", data };
    }

    /** A bext chunk with a description and a coding history (lines ending in CR LF). */
    inline Chunk bextChunk (const std::string& description, const std::string& codingHistory)
    {
        juce::MemoryBlock data (602, true);
        data.copyFrom (description.data(), 0, description.size());
        data.append (codingHistory.data(), codingHistory.size());
        return { "bext", data };
    }

    /** A LIST/INFO chunk with the entries' texts taken as raw bytes, in the given order. */
    inline Chunk infoList (const std::vector<std::pair<std::string, std::string>>& entries)
    {
        auto data = bytes ("INFO");

        for (const auto& [id, text] : entries)
        {
            data.append (id.data(), 4);
            appendLE (data, text.size() + 1, 4);
            data.append (text.data(), text.size());
            data.append ("\0\0", 1 + ((text.size() + 1) & 1));
        }

        return { "LIST", data };
    }

    /** An "ID3 " chunk holding the tag as rendered by TagLib in the given version (3 or 4). */
    inline Chunk id3Chunk (const TagLib::ID3v2::Tag& tag, int majorVersion, const std::string& id = "ID3 ")
    {
        const auto rendered = tag.render (majorVersion == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
        return { id, { rendered.data(), rendered.size() } };
    }

    inline void addTextFrame (TagLib::ID3v2::Tag& tag, const char* id, const char* text,
                              TagLib::String::Type encoding = TagLib::String::Latin1)
    {
        auto* frame = new TagLib::ID3v2::TextIdentificationFrame (id, encoding);
        frame->setText (TagLib::String (text, TagLib::String::UTF8));
        tag.addFrame (frame);
    }

    /** Deterministic noise for the data chunk. */
    inline juce::MemoryBlock noise (size_t numBytes, juce::int64 seed = 1)
    {
        juce::Random random (seed);
        juce::MemoryBlock data (numBytes);

        for (size_t i = 0; i < numBytes; ++i)
            data[i] = (char) random.nextInt (256);

        return data;
    }

    /** Writes "RIFF" (or the given form), the WAVE form and the chunks with their sizes and pad bytes. */
    inline void writeRiff (const juce::File& file, const std::vector<Chunk>& chunks)
    {
        juce::MemoryBlock body = bytes ("WAVE");

        for (const auto& chunk : chunks)
        {
            body.append (chunk.id.data(), 4);
            appendLE (body, chunk.data.getSize(), 4);
            body.append (chunk.data.getData(), chunk.data.getSize());

            if ((chunk.data.getSize() & 1) != 0)
                body.append ("\0", 1);
        }

        auto whole = bytes ("RIFF");
        appendLE (whole, body.getSize(), 4);
        whole.append (body.getData(), body.getSize());
        file.replaceWithData (whole.getData(), whole.getSize());
    }

    /** The usual source: fmt, the extra chunks, then data. */
    inline void writeWav (const juce::File& file, int channels, int rate, int bits, const juce::MemoryBlock& audio,
                          const std::vector<Chunk>& extraChunks = {}, int formatTag = 1)
    {
        std::vector<Chunk> chunks { fmtChunk (channels, rate, bits, formatTag) };
        chunks.insert (chunks.end(), extraChunks.begin(), extraChunks.end());
        chunks.push_back ({ "data", audio });
        writeRiff (file, chunks);
    }

    /** Every top-level chunk of a RIFF file, with the offset of its header; nothing when the form is wrong. */
    struct ListedChunk
    {
        std::string id;
        juce::int64 offset;
        juce::MemoryBlock data;
    };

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

        for (const auto& chunk : listChunks (file))
            ids.push_back (chunk.id);

        return ids;
    }

    inline const ListedChunk* findChunk (const std::vector<ListedChunk>& chunks, const std::string& id)
    {
        for (const auto& chunk : chunks)
            if (chunk.id == id)
                return &chunk;

        return nullptr;
    }
}
