#include "wavfile/WavReader.h"

#include "wavfile/RiffChunkChecks.h"
#include "wavfile/WavTextRepairingStream.h"

using namespace juce;

namespace
{
    /** JUCE's reader numbers the channels of an extensible format that its speaker mask leaves
        out from 128 up, in an enumeration whose values end at 255: past 128 channels it makes
        values the type cannot hold, and past 896 its channel set asserts.
    */
    constexpr uint16 maxExtensibleChannels = 128;

    /** False when a fmt chunk that JUCE's reader takes as extensible has more channels than it
        can number, or when the stream cannot go back to its start for the reader.
    */
    bool hasNumberableChannels (InputStream& stream, const RiffChunkList& chunks)
    {
        constexpr uint16 extensibleFormatTag = 0xfffe;
        constexpr uint64 extensibleFmtSize = 40;   // JUCE reads no speaker mask from a shorter one

        // The stream shows a zero byte where a chunk lacks its pad byte: what follows stands one further on.
        int64 zerosShown = 0;

        for (const auto& chunk : chunks.chunks)
        {
            if (chunk.id == "fmt " && chunks.isWithinRiff (chunk) && chunk.size >= extensibleFmtSize)
            {
                stream.setPosition (chunk.dataOffset() + zerosShown);
                const auto formatTag = (uint16) stream.readShort();
                const auto channels = (uint16) stream.readShort();

                if (formatTag == extensibleFormatTag && channels > maxExtensibleChannels)
                    return false;
            }

            if (chunk.padMissing)
                ++zerosShown;
        }

        return stream.setPosition (0);
    }
}

std::unique_ptr<AudioFormatReader> createWavReader (const File& file)
{
    auto source = file.createInputStream();

    if (source == nullptr)
        return {};

    auto stream = std::make_unique<WavTextRepairingStream> (std::move (source));
    const auto& chunks = stream->getChunks();

    if (chunks.readFailed || ! chunksFitInFile (chunks) || ! hasNumberableChannels (*stream, chunks))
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
