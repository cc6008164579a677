/*
 * Builds what the album window shows of a source WAV. It opens the file with WavFileOpening and
 * formats bit depth, rate, channels and rounded duration from the reader's header fields. It takes
 * the code that the opening found, and reads a track number from the INFO or ID3 tags when the
 * reader exposes its chunks. A file that does not open gets only a problem text.
 */
#include "release/TrackSummary.h"

#include "release/SourceErrorText.h"
#include "release/WavFileTags.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"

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
        // Rounds to the nearest second, and a zero rate gives 0:00 rather than dividing by zero;
        // e.g. 10627200 frames at 48000 is 221.4 s, so 221, which reads "3:41".
        const auto seconds = sampleRate > 0 ? (int64) ((double) frames / sampleRate + 0.5) : 0;
        const auto minutesAndSeconds = String (seconds / 60 % 60) + ":" + String (seconds % 60).paddedLeft ('0', 2);

        // Past an hour the minutes get two digits: 3725 s gives "2:05", padded to "02:05", then
        // "1:02:05".
        return seconds >= 3600 ? String (seconds / 3600) + ":" + minutesAndSeconds.paddedLeft ('0', 5)
                               : minutesAndSeconds;
    }

    String describeFormat (const AudioFormatReader& reader)
    {
        return String (reader.bitsPerSample) + "-bit " + (reader.usesFloatingPointData ? "float " : "")
             + describeRate (reader.sampleRate) + " " + describeChannels (reader.numChannels) + ", "
             + describeDuration (reader.lengthInSamples, reader.sampleRate);
    }

    /** INFO ITRK, else ID3 TRCK ("3" or "3/12"); 0 when neither holds a number. */
    int findTrackNumber (const WavFileTags& tags)
    {
        // getIntValue stops at the first non-digit, which is how "3/12" yields 3; an ITRK of zero
        // or no number falls through to ID3.
        if (const auto number = tags.info["ITRK"].getIntValue(); number > 0)
            return number;

        // jmax turns a negative TRCK into 0, the value for no number.
        return jmax (0, tags.id3["TRCK"].getIntValue());
    }
}

TrackSummary TrackSummary::read (const File& wavFile)
{
    TrackSummary summary;
    const auto opening = WavFileOpening::open (wavFile);

    if (opening.outcome != WavFileOpening::Outcome::opened)
    {
        // Every failed outcome gets the same text; formatText stays empty and trackNumber stays 0.
        summary.problem = getSourceErrorText (wavFile);
        return summary;
    }

    summary.formatText = describeFormat (*opening.reader);
    summary.currentCode = opening.isrc;

    // Without the reader's chunk list the track number stays 0, while format and code are still
    // filled in.
    if (const auto* chunks = getReaderChunks (*opening.reader))
        summary.trackNumber = findTrackNumber (WavFileTags::read (wavFile, *chunks));

    return summary;
}
