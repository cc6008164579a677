#include "release/WavFileCodes.h"

#include "wavfile/RiffChunkChecks.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"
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

    bool isTagChunk (const RiffChunk& chunk, const File& file)
    {
        if (chunk.id == "ID3 " || chunk.id == "id3 ")
            return true;

        MemoryBlock listType;
        return chunk.id == "LIST" && readFileBytes (file, chunk.dataOffset(), 4, listType) && listType == MemoryBlock ("INFO", 4);
    }

    /** A RIFF file of the tag chunks alone, as the walk that JUCE's reader shares found them: TagLib's own
        walk reads no RF64 sizes from "ds64" (so it misses the tags after an RF64 copy's audio) and loses
        its way at a missing pad byte.
    */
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

    void readTags (const File& file, const RiffChunkList& chunks, WavFileCodes& codes)
    {
        auto bytes = collectTagChunks (file, chunks);
        TagLib::ByteVectorStream stream (bytes);
        TagLib::RIFF::WAV::File tagFile (&stream, false);

        if (! tagFile.isValid())
            return;

        if (tagFile.hasInfoTag())
            codes.infoIsrc = toJuceString (tagFile.InfoTag()->fieldText ("ISRC"));

        if (tagFile.hasID3v2Tag())
        {
            const auto& frames = tagFile.ID3v2Tag()->frameListMap();
            const auto tsrc = frames.find ("TSRC");

            if (tsrc != frames.end() && ! tsrc->second.isEmpty())
                codes.id3Tsrc = toJuceString (tsrc->second.front()->toString());
        }
    }
}

std::optional<WavFileCodes> WavFileCodes::read (const File& file)
{
    const auto opening = WavFileOpening::open (file);

    if (opening.outcome != WavFileOpening::Outcome::opened)
        return {};

    WavFileCodes codes;
    codes.isrc = opening.isrc;
    codes.codingHistory = opening.reader->metadataValues.getValue (WavAudioFormat::bwavCodingHistory, {});

    if (const auto* chunks = getReaderChunks (*opening.reader))
    {
        readTags (file, *chunks, codes);
        codes.warnings = getChunkWarnings (*chunks);
    }

    return codes;
}
