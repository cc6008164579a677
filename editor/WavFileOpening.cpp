/*
 * Opens a .wav file for the window. The chunk scan first rejects files whose chunks overrun.
 * JUCE's WAV reader then reads through a stream that repairs the file's text. The reader's length
 * is then cut to the audio really present. WavFileOpening::open turns this into an outcome and the
 * code from the axml chunk.
 */
#include "editor/WavFileOpening.h"

#include "editor/RiffChunkScan.h"
#include "editor/WavTextRepairingStream.h"

using namespace juce;

std::unique_ptr<AudioFormatReader> createWavReader (const File& file)
{
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return {};

    const auto chunks = RiffChunkScan::scan (*stream);

    if (! chunks.chunkSizesFit || chunks.readFailed)
        return {};

    // The reader takes ownership of the wrapping stream; passing true also has the stream deleted
    // when JUCE refuses the file.
    std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (new WavTextRepairingStream (std::move (stream)), true));

    if (reader != nullptr)
    {
        // Only the audio that is really there, not the silence JUCE would add up to a damaged size.
        const auto bytesPerFrame = jmax ((int64) 1, (int64) (reader->numChannels * reader->bitsPerSample / 8));
        // For example, two 24-bit channels make 6-byte frames, so 6000 audio bytes allow at most
        // 1000 samples, whatever length the header gives.
        reader->lengthInSamples = jlimit ((int64) 0, jmax ((int64) 0, chunks.audioBytesInFile) / bytesPerFrame, reader->lengthInSamples);
    }

    return reader;
}

bool hasReadAllAudio (const AudioFormatReader& reader)
{
    const auto* stream = dynamic_cast<const WavTextRepairingStream*> (reader.input);
    // Only the repairing stream keeps track of short reads, so any other input counts as complete.
    return stream == nullptr || stream->hasDeliveredEverything();
}

String getAxmlIsrc (const AudioFormatReader& reader)
{
    // JUCE keeps the INFO "ISRC" entry under WavAudioFormat::riffInfoSource, which is also "ISRC".
    return reader.metadataValues.getValue (WavAudioFormat::internationalStandardRecordingCode, {});
}

String getOpenErrorText (const File& file)
{
    return "Error opening file: " + file.getFileName() + ".";
}

bool WavFileOpening::hasWavFileName (const File& file)
{
    return file.getFileName().endsWithIgnoreCase (".wav");
}

WavFileOpening WavFileOpening::open (const File& file)
{
    WavFileOpening result;

    // A missing file keeps the default outcome, notAFile.
    if (! file.existsAsFile())
        return result;

    // The name is checked before any reading, so a file with another extension is never opened.
    if (! hasWavFileName (file))
    {
        result.outcome = Outcome::notWavName;
        return result;
    }

    result.reader = createWavReader (file);

    if (result.reader == nullptr)
    {
        result.outcome = Outcome::unreadable;
        return result;
    }

    result.outcome = Outcome::opened;
    result.isrc = getAxmlIsrc (*result.reader);
    return result;
}
