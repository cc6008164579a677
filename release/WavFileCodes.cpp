/*
 * Gathers the codes a WAV carries in one pass: the opening's axml code and bext history, then
 * INFO, ID3 and chunk warnings from the reader's chunk list.
 */
#include "release/WavFileCodes.h"

#include "release/WavFileTags.h"
#include "wavfile/RiffChunkChecks.h"
#include "wavfile/WavFileOpening.h"
#include "wavfile/WavReader.h"

using namespace juce;

std::optional<WavFileCodes> WavFileCodes::read (const File& file)
{
    const auto opening = WavFileOpening::open (file);

    // Any outcome but opened yields no value at all rather than an empty WavFileCodes.
    if (opening.outcome != WavFileOpening::Outcome::opened)
        return {};

    WavFileCodes codes;
    codes.isrc = opening.isrc;
    codes.codingHistory = opening.reader->metadataValues.getValue (WavAudioFormat::bwavCodingHistory, {});

    // Without a chunk list, the INFO and ID3 fields stay empty and no warnings are given.
    if (const auto* chunks = getReaderChunks (*opening.reader))
    {
        const auto tags = WavFileTags::read (file, *chunks);
        codes.infoIsrc = tags.info["ISRC"];
        codes.id3Tsrc = tags.id3["TSRC"];
        codes.id3Chunk = tags.id3Chunk;
        codes.id3TsrcFrames = tags.tsrcFrames;
        codes.warnings = getChunkWarnings (*chunks);
    }

    return codes;
}
