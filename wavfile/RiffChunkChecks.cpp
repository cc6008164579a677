/*
 * Judges a walked chunk list against the file's length. It checks whether chunk sizes fit,
 * measures how much audio the last data chunk really holds, and finds which tolerated faults to
 * warn of and what keeps the file from being a whole WAVE file. getFramingProblems builds on
 * chunksFitInFile and getAudioBytesInFile, and getChunkWarnings extends getMissingPadWarnings.
 */
#include "wavfile/RiffChunkChecks.h"

using namespace juce;

bool chunksFitInFile (const RiffChunkList& chunks)
{
    // The data chunk is left out here because its overrun is measured by getAudioBytesInFile
    // instead.
    for (const auto& chunk : chunks.chunks)
        if (chunks.isWithinRiff (chunk) && chunk.id != "data"
             && chunk.size > (uint64) (chunks.fileLength - chunk.dataOffset()))
            return false;

    return true;
}

int64 getAudioBytesInFile (const RiffChunkList& chunks)
{
    const auto* data = chunks.findLast ("data");

    if (data == nullptr)
        return -1;

    // The size is clamped to the bytes after the header. A data chunk at offset 36 claiming 2000
    // bytes in a 1000-byte file gives 1000 - 44 = 956.
    return (int64) jmin (data->size, (uint64) (chunks.fileLength - data->dataOffset()));
}

StringArray getMissingPadWarnings (const RiffChunkList& chunks)
{
    StringArray warnings;

    for (const auto& chunk : chunks.chunks)
        if (chunk.padMissing)
            warnings.add ("The \"" + String (chunk.id) + "\" chunk has an odd size and no pad byte after it.");

    return warnings;
}

StringArray getChunkWarnings (const RiffChunkList& chunks)
{
    auto warnings = getMissingPadWarnings (chunks);

    if (chunks.cutShortChunk.has_value())
        warnings.add ("The \"" + String (chunks.cutShortChunk->id) + "\" chunk at the end of the file is cut short; a copy leaves it out.");

    return warnings;
}

StringArray getFramingProblems (const RiffChunkList& chunks)
{
    // A failed read or a non-WAVE form makes every later check meaningless, so each one returns a
    // single phrase on its own.
    if (chunks.readFailed)
        return { "the file cannot be read to its end" };

    if (! chunks.isWave)
        return { "not a RIFF or RF64 WAVE file" };

    StringArray problems;

    for (const auto* id : { "fmt ", "data" })
        if (chunks.findFirst (id) == nullptr)
            problems.add ("no \"" + String (id) + "\" chunk");

    if (! chunksFitInFile (chunks))
        problems.add ("a chunk claims more bytes than the file holds");

    if (const auto* data = chunks.findLast ("data"); data != nullptr && (uint64) getAudioBytesInFile (chunks) < data->size)
        problems.add ("the audio is cut short: the \"data\" chunk claims " + String (data->size) + " bytes, the file holds "
                      + String (getAudioBytesInFile (chunks)));

    const auto sizeField = String (chunks.isRF64 ? "ds64" : "RIFF");

    // For example, a RIFF size of 992 matches a 1000-byte file. A cut-short last chunk skips this
    // check, as getChunkWarnings reports it instead.
    if (! chunks.cutShortChunk.has_value() && chunks.riffSize + 8 != (uint64) chunks.fileLength)
        problems.add ("the " + sizeField + " size says " + String (chunks.riffSize + 8) + " bytes, the file holds "
                      + String (chunks.fileLength));

    return problems;
}
