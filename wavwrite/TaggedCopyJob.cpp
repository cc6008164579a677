#include "wavwrite/TaggedCopyJob.h"

#include "wavwrite/HeaderFixups.h"
#include "wavwrite/MetadataSet.h"
#include "wavwrite/ReplaceStep.h"
#include "wavwrite/RiffChunkList.h"
#include "wavwrite/TagStep.h"
#include "wavwrite/TemporaryFileName.h"

using namespace juce;

namespace
{
    // JUCE's writeFromAudioReader keeps its channel pointers in an array of 128, ending with null.
    constexpr unsigned int maxChannels = 127;

    /** The frames that are really in the file: JUCE's reader trusts the data chunk's size and
        would return silence for frames that a truncated file no longer holds.
    */
    int64 framesInFile (const std::optional<RiffChunkList>& chunks, const AudioFormatReader& reader)
    {
        const auto bytesPerFrame = (int64) (reader.numChannels * reader.bitsPerSample / 8);
        const auto* data = chunks.has_value() ? chunks->findLast ("data") : nullptr;

        if (data == nullptr || bytesPerFrame <= 0)
            return 0;

        const auto bytesThere = jmax ((int64) 0, chunks->fileLength - data->dataOffset());
        const auto bytes = (int64) jmin (data->size, (uint64) bytesThere);
        return jmin (reader.lengthInSamples, bytes / bytesPerFrame);
    }
}

TaggedCopyJob::TaggedCopyJob (const File& sourceFile, const String& isrcCode)
    : source (sourceFile), code (isrcCode)
{
}

TaggedCopyJob::~TaggedCopyJob()
{
    abort();
}

Result TaggedCopyJob::prepare()
{
    const auto chunks = readRiffChunkList (source);
    sourceHadSamplerChunk = chunks.has_value() && chunks->findFirst ("smpl") != nullptr;
    snapshot = takeSourceTagSnapshot (source);

    if (auto stream = source.createInputStream())
        reader.reset (WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return Result::fail ("Error opening file: " + source.getFileName() + ".");

    reader->lengthInSamples = framesInFile (chunks, *reader);
    return Result::ok();
}

Result TaggedCopyJob::createTemporaryFile (const File& destinationFile)
{
    jassert (reader != nullptr);

    destination = destinationFile;
    temporaryFile = temporaryFileFor (destination, source);

    const auto bits = reader->bitsPerSample;
    const auto channels = reader->numChannels;
    const auto notSupported = "Cannot save a copy of " + source.getFileName() + ": ";

    if (! WavAudioFormat().getPossibleBitDepths().contains ((int) bits))
        return Result::fail (notSupported + String (bits) + "-bit samples are not supported.");

    if (channels > maxChannels)
        return Result::fail (notSupported + String (channels) + " channels are not supported.");

    const auto cannotCreate = Result::fail ("Cannot create the file " + temporaryFile.getFullPathName() + ".");

    if (temporaryFile.exists() && ! temporaryFile.deleteFile())
        return cannotCreate;

    auto stream = temporaryFile.createOutputStream();

    if (stream == nullptr)
        return cannotCreate;

    ownsTemporaryFile = true;

    const auto rate = (int) reader->sampleRate;
    writer.reset (WavAudioFormat().createWriterFor (stream.get(), (double) rate, channels, (int) bits,
                                                    makeMetadataSet (reader->metadataValues, code, rate, bits, channels),
                                                    0));
    if (writer == nullptr)
    {
        stream.reset();
        abort();
        return cannotCreate;
    }

    stream.release();
    expectedDataSize = (uint64) reader->lengthInSamples * channels * bits / 8;
    return Result::ok();
}

Result TaggedCopyJob::copy (const std::function<void (double)>& reportProgress, const std::function<bool()>& shouldStop)
{
    jassert (reader != nullptr && writer != nullptr);

    const auto outcome = copyAudio (*reader, *writer, reportProgress, shouldStop);

    // Releasing the writer writes the final sizes into the header.
    reader.reset();
    writer.reset();

    if (outcome == CopyOutcome::stopped)
    {
        abort();
        return Result::fail ("User abort!");
    }

    return outcome == CopyOutcome::completed ? Result::ok() : failWriting();
}

Result TaggedCopyJob::finish()
{
    const auto chunks = readRiffChunkList (temporaryFile);
    const auto* data = chunks.has_value() ? chunks->findLast ("data") : nullptr;

    // A short or missing data chunk means the last writes did not reach the disk.
    if (data == nullptr || data->size != expectedDataSize || data->end() > chunks->fileLength)
        return failWriting();

    if (fixWrittenHeader (temporaryFile, *chunks, sourceHadSamplerChunk).failed()
         || appendTagChunks (temporaryFile, snapshot, code).failed())
        return failWriting();

    if (! replaceDestination (temporaryFile, destination))
    {
        ownsTemporaryFile = false;
        return Result::fail ("Cannot replace " + destination.getFullPathName()
                             + ". The new copy was kept as " + temporaryFile.getFullPathName() + ".");
    }

    ownsTemporaryFile = false;
    return Result::ok();
}

void TaggedCopyJob::abort()
{
    reader.reset();
    writer.reset();

    if (ownsTemporaryFile)
        temporaryFile.deleteFile();

    ownsTemporaryFile = false;
}

Result TaggedCopyJob::failWriting()
{
    abort();
    return Result::fail ("Error writing file: " + destination.getFullPathName() + ".");
}
