#include "release/WavFileTags.h"

#include "wavfile/FileBytes.h"

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/wavfile.h>

using namespace juce;

namespace
{
    String toJuceString (const TagLib::String& text)
    {
        return String::fromUTF8 (text.toCString (true));
    }

    String toJuceString (const TagLib::ByteVector& bytes)
    {
        return String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

    bool isTagChunk (const RiffChunk& chunk, const File& file)
    {
        if (chunk.id == "ID3 " || chunk.id == "id3 ")
            return true;

        MemoryBlock listType;
        return chunk.id == "LIST" && readFileBytes (file, chunk.dataOffset(), 4, listType) && listType == MemoryBlock ("INFO", 4);
    }

    /** A RIFF file of the tag chunks alone, for TagLib to read. */
    TagLib::ByteVector collectTagChunks (const File& file, const RiffChunkList& chunks)
    {
        TagLib::ByteVector riff ("RIFF\0\0\0\0WAVE", 12);

        for (const auto& chunk : chunks.chunks)
        {
            MemoryBlock data;

            if (! chunks.isWithinRiff (chunk) || ! isTagChunk (chunk, file)
                 || ! readFileBytes (file, chunk.dataOffset(), (size_t) chunk.size, data))
                continue;

            riff.append (TagLib::ByteVector (chunk.id.data(), 4));
            riff.append (TagLib::ByteVector::fromUInt ((unsigned int) data.getSize(), false));
            riff.append (TagLib::ByteVector (static_cast<const char*> (data.getData()), (unsigned int) data.getSize()));

            if ((data.getSize() & 1) != 0)
                riff.append ('\0');
        }

        const auto riffSize = TagLib::ByteVector::fromUInt (riff.size() - 8, false);
        std::copy (riffSize.begin(), riffSize.end(), riff.begin() + 4);
        return riff;
    }
}

WavFileTags WavFileTags::read (const File& file, const RiffChunkList& chunks)
{
    auto bytes = collectTagChunks (file, chunks);
    TagLib::ByteVectorStream stream (bytes);
    TagLib::RIFF::WAV::File tagFile (&stream, false);
    WavFileTags tags;

    if (! tagFile.isValid())
        return tags;

    if (tagFile.hasInfoTag())
        for (const auto& [id, text] : tagFile.InfoTag()->fieldListMap())
            tags.info.set (toJuceString (id), toJuceString (text));

    if (tagFile.hasID3v2Tag())
        for (const auto& [id, frames] : tagFile.ID3v2Tag()->frameListMap())
            if (! frames.isEmpty())
                tags.id3.set (toJuceString (id), toJuceString (frames.front()->toString()));

    return tags;
}
