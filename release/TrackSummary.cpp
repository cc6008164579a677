#include "release/TrackSummary.h"

#include "release/SourceErrorText.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/TagLibReadStream.h"

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/wavfile.h>

using namespace juce;

namespace
{
    String describeRate (double sampleRate)
    {
        // 44100 reads "44.1 kHz", 48000 "48 kHz".
        return String (sampleRate / 1000.0, 1).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") + " kHz";
    }

    String describeChannels (unsigned int channels)
    {
        if (channels == 1)
            return "mono";

        if (channels == 2)
            return "stereo";

        return String (channels) + " channels";
    }

    String describeDuration (int64 frames, double sampleRate)
    {
        const auto seconds = sampleRate > 0 ? (int64) ((double) frames / sampleRate + 0.5) : 0;
        const auto minutesAndSeconds = String (seconds / 60 % 60) + ":" + String (seconds % 60).paddedLeft ('0', 2);

        return seconds >= 3600 ? String (seconds / 3600) + ":" + minutesAndSeconds.paddedLeft ('0', 5)
                               : minutesAndSeconds;
    }

    String describeFormat (const AudioFormatReader& reader)
    {
        return String (reader.bitsPerSample) + "-bit " + (reader.usesFloatingPointData ? "float " : "")
             + describeRate (reader.sampleRate) + " " + describeChannels (reader.numChannels) + ", "
             + describeDuration (reader.lengthInSamples, reader.sampleRate);
    }

    String toJuceString (const TagLib::String& text)
    {
        return String::fromUTF8 (text.toCString (true));
    }

    /** INFO ITRK, else ID3 TRCK ("3" or "3/12"); 0 when neither holds a number. */
    int readTrackNumber (const File& file)
    {
        TagLibReadStream stream (file);
        TagLib::RIFF::WAV::File tagFile (&stream, false);

        if (! tagFile.isValid())
            return 0;

        if (tagFile.hasInfoTag())
            if (const auto number = toJuceString (tagFile.InfoTag()->fieldText ("ITRK")).getIntValue(); number > 0)
                return number;

        if (tagFile.hasID3v2Tag())
        {
            const auto& frames = tagFile.ID3v2Tag()->frameListMap();
            const auto trck = frames.find ("TRCK");

            if (trck != frames.end() && ! trck->second.isEmpty())
                return jmax (0, toJuceString (trck->second.front()->toString()).getIntValue());
        }

        return 0;
    }
}

TrackSummary TrackSummary::read (const File& wavFile)
{
    TrackSummary summary;
    const auto opening = WavFileOpening::open (wavFile);

    if (opening.outcome != WavFileOpening::Outcome::opened)
    {
        summary.problem = getSourceErrorText (wavFile);
        return summary;
    }

    summary.formatText = describeFormat (*opening.reader);
    summary.currentCode = opening.isrc;
    summary.trackNumber = readTrackNumber (wavFile);
    return summary;
}
