#include "wavfile/WavReader.h"

#include "wavfile/RiffChunkChecks.h"
#include "wavfile/WavTextRepairingStream.h"

using namespace juce;

std::unique_ptr<AudioFormatReader> createWavReader (const File& file)
{
    auto source = file.createInputStream();

    if (source == nullptr)
        return {};

    auto stream = std::make_unique<WavTextRepairingStream> (std::move (source));
    const auto& chunks = stream->getChunks();

    if (chunks.readFailed || ! chunksFitInFile (chunks))
        return {};

    const auto audioBytesInFile = getAudioBytesInFile (chunks);
    std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader != nullptr)
    {
        // Only the audio that is really there, not the silence JUCE would add up to a damaged size.
        const auto bytesPerFrame = jmax ((int64) 1, (int64) (reader->numChannels * reader->bitsPerSample / 8));
        reader->lengthInSamples = jlimit ((int64) 0, jmax ((int64) 0, audioBytesInFile) / bytesPerFrame, reader->lengthInSamples);
    }

    return reader;
}

namespace
{
    /** The stream a reader from createWavReader reads through, or null for readers made otherwise. */
    const WavTextRepairingStream* getRepairingStream (const AudioFormatReader& reader)
    {
        return dynamic_cast<const WavTextRepairingStream*> (reader.input);
    }
}

bool hasReadAllAudio (const AudioFormatReader& reader)
{
    const auto* stream = getRepairingStream (reader);
    return stream == nullptr || stream->hasDeliveredEverything();
}

const RiffChunkList* getReaderChunks (const AudioFormatReader& reader)
{
    const auto* stream = getRepairingStream (reader);
    return stream != nullptr ? &stream->getChunks() : nullptr;
}

const CarriedTexts* getReaderCarriedTexts (const AudioFormatReader& reader)
{
    const auto* stream = getRepairingStream (reader);
    return stream != nullptr ? &stream->getCarriedTexts() : nullptr;
}

String getAxmlIsrc (const AudioFormatReader& reader)
{
    // JUCE keeps the INFO "ISRC" entry under WavAudioFormat::riffInfoSource, which is also "ISRC".
    return reader.metadataValues.getValue (WavAudioFormat::internationalStandardRecordingCode, {});
}
