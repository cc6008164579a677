#include "release/WavFileCodes.h"

#include "wavfile/RiffChunkChecks.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"
#include "wavwrite/TagLibReadStream.h"

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/wavfile.h>

using namespace juce;

namespace
{
    String toJuceString (const TagLib::String& text)
    {
        return String::fromUTF8 (text.toCString (true));
    }

    void readTags (const File& file, WavFileCodes& codes)
    {
        TagLibReadStream stream (file);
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
    readTags (file, codes);

    if (const auto* chunks = getReaderChunks (*opening.reader))
        codes.warnings = getChunkWarnings (*chunks);

    return codes;
}
