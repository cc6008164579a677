#include "wavwrite/TaggedCopyJob.h"

#include "common/SystemReason.h"
#include "wavfile/RiffChunkList.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"
#include "wavwrite/DataChunkCopy.h"
#include "wavwrite/HeaderFixups.h"
#include "wavwrite/MetadataSet.h"
#include "wavwrite/ReplaceDestination.h"
#include "wavwrite/TagChunks.h"
#include "wavwrite/TemporaryFileCreation.h"

#include <limits>

using namespace juce;

namespace
{
    // JUCE's writeFromAudioReader keeps its channel pointers in an array of 128, ending with null.
    constexpr unsigned int maxChannels = 127;

    // From this size on JUCE writes RF64, whose header differs from the one written up front.
    constexpr uint64 rf64DataSize = (uint64) 1 << 32;

    /** Whether JUCE's writer would write the source's own sample bytes back unchanged. */
    bool keepsTheSampleFormat (const AudioFormatReader& reader)
    {
        if (reader.usesFloatingPointData)
            return reader.bitsPerSample == 32;

        return reader.bitsPerSample == 8 || reader.bitsPerSample == 16 || reader.bitsPerSample == 24;
    }

    /** Writes out what the stream holds without the fsync that flush() adds, which would only put
        the header on the disk: moving the stream's position writes its buffer.
    */
    void writeOutBuffer (FileOutputStream& stream)
    {
        const auto position = stream.getPosition();
        stream.setPosition (0);
        stream.setPosition (position);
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
    // The same reader as the open button's: it also refuses chunks that claim more than the
    // file holds, and reads only the frames that are really there.
    reader = createWavReader (source);

    if (reader == nullptr)
        return Result::fail (getOpenErrorText (source));

    // The chunks as the reader walked them; they are not read again.
    const auto* chunks = getReaderChunks (*reader);
    const auto* data = chunks != nullptr ? chunks->findLast ("data") : nullptr;
    sourceHadSamplerChunk = chunks != nullptr && chunks->findFirst ("smpl") != nullptr;
    sourceDataOffset = data != nullptr ? data->dataOffset() : 0;
    expectedDataSize = (uint64) reader->lengthInSamples * reader->numChannels * reader->bitsPerSample / 8;
    snapshot = takeSourceTagSnapshot (source);

    const auto* texts = getReaderCarriedTexts (*reader);
    sourceTexts = texts != nullptr ? *texts : CarriedTexts {};
    return Result::ok();
}

Result TaggedCopyJob::createTemporaryFile (const File& destinationFile, const std::function<bool (const File&)>& isReserved,
                                          const std::function<Result (const File&)>& created)
{
    jassert (reader != nullptr);

    destination = destinationFile;

    const auto bits = reader->bitsPerSample;
    const auto channels = reader->numChannels;
    const auto notSupported = "Cannot save a copy of " + source.getFileName() + ": ";

    if (! WavAudioFormat().getPossibleBitDepths().contains ((int) bits))
        return Result::fail (notSupported + String (bits) + "-bit samples are not supported.");

    if (channels > maxChannels)
        return Result::fail (notSupported + String (channels) + " channels are not supported.");

    // The header's byte rate is a signed 32-bit field in the framework's writer.
    if (reader->sampleRate * (double) (channels * bits / 8) > (double) std::numeric_limits<int>::max())
        return Result::fail (notSupported + "a sample rate of " + String ((int64) reader->sampleRate)
                             + " Hz is not supported.");

    // The reason by value: abort() may delete the stream that holds it.
    const auto cannotCreate = [this] (String reason)
    {
        abort();
        return Result::fail ("Cannot create the file " + temporaryFile.getFullPathName()
                             + (reason.isEmpty() ? String() : ": " + systemReason (reason)) + ".");
    };

    const auto creation = createTemporaryFileBeside (destination, isReserved);
    temporaryFile = creation.file;

    if (! creation.created)
        return cannotCreate (creation.reason);

    ownsTemporaryFile = true;

    if (created != nullptr)
    {
        if (const auto told = created (temporaryFile); told.failed())
        {
            abort();
            return told;
        }
    }

    // The file is the empty one just created, so the stream writes from its start.
    auto stream = std::make_unique<FileOutputStream> (temporaryFile);

    if (stream->failedToOpen())
        return cannotCreate (stream->getStatus().getErrorMessage());

    const auto rate = (int) reader->sampleRate;
    writer.reset (WavAudioFormat().createWriterFor (stream.get(), (double) rate, channels, (int) bits,
                                                    makeMetadataSet (reader->metadataValues, code, rate, bits, channels),
                                                    0));
    if (writer == nullptr)
    {
        stream.reset();
        abort();
        return Result::fail (notSupported + "the WAV writer refused " + String (channels) + " channels of "
                             + String (bits) + "-bit samples at " + String (rate) + " Hz.");
    }

    // The writer owns the stream now. A full disk shows with the header, not only with the audio.
    auto* output = stream.release();
    writeOutBuffer (*output);

    if (output->getStatus().failed())
        return cannotCreate (output->getStatus().getErrorMessage());

    if (keepsTheSampleFormat (*reader) && sourceDataOffset > 0 && expectedDataSize < rf64DataSize)
    {
        // JUCE's header for no frames differs from the final one only in the two sizes that
        // closeDataChunk() writes, so the audio can go straight behind it.
        writer.reset();
        // Unbuffered: the audio goes out in large writes anyway, and every failure shows in the
        // stream's status without the fsync that flush() would add.
        dataOutput = temporaryFile.createOutputStream (0);

        if (dataOutput == nullptr)
            return cannotCreate ("it cannot be opened again after its header was written");

        dataHeaderOffset = dataOutput->getPosition() - 8;
    }

    return Result::ok();
}

Result TaggedCopyJob::copy (const std::function<void (double)>& reportProgress, const std::function<bool()>& shouldStop)
{
    jassert (reader != nullptr && (writer != nullptr || dataOutput != nullptr));

    auto outcome = dataOutput != nullptr ? copyDataChunk (reportProgress, shouldStop)
                                         : copyAudio (*reader, *writer, reportProgress, shouldStop);

    if (outcome == CopyOutcome::completed && dataOutput != nullptr && ! closeDataChunk())
        outcome = CopyOutcome::failed;

    // Releasing JUCE's writer writes the final sizes into the header.
    reader.reset();
    writer.reset();
    dataOutput.reset();

    if (outcome == CopyOutcome::stopped)
    {
        abort();
        return Result::fail ("User abort!");
    }

    return outcome == CopyOutcome::completed ? Result::ok() : failWriting();
}

CopyOutcome TaggedCopyJob::copyDataChunk (const std::function<void (double)>& reportProgress,
                                          const std::function<bool()>& shouldStop)
{
    return copyDataBytes (source, sourceDataOffset, (int64) expectedDataSize, *dataOutput, reportProgress, shouldStop);
}

bool TaggedCopyJob::closeDataChunk()
{
    if ((expectedDataSize & 1) != 0)
        dataOutput->writeByte (0);

    const auto length = dataOutput->getPosition();

    return dataOutput->setPosition (dataHeaderOffset + 4)
        && dataOutput->writeInt ((int) (uint32) expectedDataSize)
        && dataOutput->setPosition (4)
        && dataOutput->writeInt ((int) (uint32) (length - 8))
        && dataOutput->getStatus().wasOk();
}

Result TaggedCopyJob::finish (UnreplacedCopy unreplacedCopy)
{
    const auto completed = completeCopy();
    return completed.wasOk() ? putCopyInPlace (unreplacedCopy) : completed;
}

Result TaggedCopyJob::completeCopy()
{
    // Walked once: the header fixes keep every chunk's size, so the tags go after the same last chunk.
    const auto chunks = readRiffChunkList (temporaryFile);
    const auto* data = chunks.findLast ("data");

    // A short or missing data chunk means the last writes did not reach the disk.
    if (chunks.readFailed || data == nullptr || data->size != expectedDataSize || data->end() > chunks.fileLength)
        return failWriting();

    if (fixWrittenHeader (temporaryFile, chunks, sourceHadSamplerChunk, sourceTexts).failed()
         || appendTagChunks (temporaryFile, chunks, snapshot, code).failed())
        return failWriting();

    return Result::ok();
}

Result TaggedCopyJob::putCopyInPlace (UnreplacedCopy unreplacedCopy)
{
    const auto replacement = replaceDestination (temporaryFile, destination);

    if (replacement.outcome == DestinationReplacement::Outcome::copyNotWritten)
        return failWriting();

    if (replacement.outcome == DestinationReplacement::Outcome::notReplaced)
    {
        const auto cannotReplace = "Cannot replace " + destination.getFullPathName()
                                 + (replacement.reason.isEmpty() ? String() : ": " + replacement.reason) + ".";

        if (unreplacedCopy == UnreplacedCopy::remove)
        {
            abort();
            return Result::fail (cannotReplace);
        }

        ownsTemporaryFile = false;
        return Result::fail (cannotReplace + " The new copy was kept as " + temporaryFile.getFullPathName() + ".");
    }

    ownsTemporaryFile = false;
    return Result::ok();
}

File TaggedCopyJob::takeCompletedCopy()
{
    jassert (ownsTemporaryFile);
    ownsTemporaryFile = false;
    return temporaryFile;
}

uint64 TaggedCopyJob::getAudioByteCount() const noexcept
{
    return expectedDataSize;
}

void TaggedCopyJob::abort()
{
    reader.reset();
    writer.reset();
    dataOutput.reset();

    if (ownsTemporaryFile)
        temporaryFile.deleteFile();

    ownsTemporaryFile = false;
}

Result TaggedCopyJob::failWriting()
{
    abort();
    return Result::fail ("Error writing file: " + destination.getFullPathName() + ".");
}
