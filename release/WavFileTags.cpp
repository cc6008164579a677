/*
 * Reads a WAV's RIFF INFO and ID3v2 tags with TagLib without giving it the file. It copies the
 * first INFO list and first ID3 chunk from RiffChunkList into a small in-memory RIFF/WAVE image
 * and parses that from a byte stream. INFO fields and the first frame of each ID3 id go into
 * string maps, and each TSRC frame's values are kept separately so that repeated frames stay
 * visible.
 */
#include "release/WavFileTags.h"

#include "wavfile/FileBytes.h"

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>

using namespace juce;

namespace
{
    String toJuceString (const TagLib::String& text)
    {
        // toCString (true) returns UTF-8, which fromUTF8 then reads.
        return String::fromUTF8 (text.toCString (true));
    }

    String toJuceString (const TagLib::ByteVector& bytes)
    {
        return String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

    bool isInfoList (const RiffChunk& chunk, const File& file)
    {
        MemoryBlock listType;
        // The four bytes at the data offset are the list type; a LIST of another type, or one
        // whose type cannot be read, is not taken.
        return chunk.id == "LIST" && readFileBytes (file, chunk.dataOffset(), 4, listType) && listType == MemoryBlock ("INFO", 4);
    }

    /** A RIFF file of the first INFO list and the first ID3 chunk alone, for TagLib to read: of several,
        it would read the first of each as well.
    */
    TagLib::ByteVector collectTagChunks (const File& file, const RiffChunkList& chunks, std::optional<RiffChunk>& id3Chunk)
    {
        // The size field starts as zeros and is filled in once all chunks are appended.
        TagLib::ByteVector riff ("RIFF\0\0\0\0WAVE", 12);
        bool hasInfo = false;

        for (const auto& chunk : chunks.chunks)
        {
            if (! chunks.isWithinRiff (chunk))
                continue;

            const auto isId3 = chunk.id == "ID3 " || chunk.id == "id3 ";
            // Only the first of each kind is wanted: once id3Chunk or hasInfo is set, later ones
            // are passed over; "ID3 " and "id3 " count as one kind.
            const auto isWanted = isId3 ? ! id3Chunk.has_value() : ! hasInfo && isInfoList (chunk, file);
            MemoryBlock data;

            // A chunk whose data cannot be read is skipped without marking its kind, so a later
            // chunk of that kind can still be taken.
            if (! isWanted || ! readFileBytes (file, chunk.dataOffset(), (size_t) chunk.size, data))
                continue;

            if (isId3)
                id3Chunk = chunk;
            else
                hasInfo = true;

            riff.append (TagLib::ByteVector (chunk.id.data(), 4));
            // Little-endian size, as RIFF stores it.
            riff.append (TagLib::ByteVector::fromUInt ((unsigned int) data.getSize(), false));
            riff.append (TagLib::ByteVector (static_cast<const char*> (data.getData()), (unsigned int) data.getSize()));

            // RIFF pads odd data to an even length while the size keeps the unpadded count; e.g. 5
            // bytes of data take 6.
            if ((data.getSize() & 1) != 0)
                riff.append ('\0');
        }

        // Counts everything after the size field, from "WAVE" on; with no chunks copied that is 4.
        const auto riffSize = TagLib::ByteVector::fromUInt (riff.size() - 8, false);
        std::copy (riffSize.begin(), riffSize.end(), riff.begin() + 4);
        return riff;
    }
}

WavFileTags WavFileTags::read (const File& file, const RiffChunkList& chunks)
{
    WavFileTags tags;
    auto bytes = collectTagChunks (file, chunks, tags.id3Chunk);
    TagLib::ByteVectorStream stream (bytes);
    // The stream must outlive tagFile, which reads from it; false skips reading audio properties.
    TagLib::RIFF::WAV::File tagFile (&stream, false);

    // An image TagLib rejects returns empty maps, though id3Chunk may already have been set while
    // collecting.
    if (! tagFile.isValid())
        return tags;

    if (tagFile.hasInfoTag())
        for (const auto& [id, text] : tagFile.InfoTag()->fieldListMap())
            tags.info.set (toJuceString (id), toJuceString (text));

    if (! tagFile.hasID3v2Tag())
        return tags;

    for (const auto& [id, frames] : tagFile.ID3v2Tag()->frameListMap())
        if (! frames.isEmpty())
            tags.id3.set (toJuceString (id), toJuceString (frames.front()->toString()));

    for (const auto* frame : tagFile.ID3v2Tag()->frameList ("TSRC"))
    {
        StringArray values;

        // A TSRC frame of another class still adds an empty list, so tsrcFrames keeps one entry
        // per frame.
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*> (frame))
            for (const auto& value : text->fieldList())
                values.add (toJuceString (value));

        tags.tsrcFrames.push_back (values);
    }

    return tags;
}
