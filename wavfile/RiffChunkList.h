#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

/** One chunk of a RIFF or RF64 WAVE file. */
struct RiffChunk
{
    std::string id;                 // the four identifier bytes
    juce::int64 headerOffset = 0;   // where the identifier starts
    juce::uint64 size = 0;          // data size; for RF64 "data" possibly the one in "ds64"
    bool padMissing = false;        // odd-sized, and its writer left out the pad byte

    juce::int64 dataOffset() const noexcept    { return headerOffset + 8; }

    /** Where the next chunk starts: after the data and its pad byte, if it has one. */
    juce::int64 end() const noexcept           { return dataOffset() + (juce::int64) (size + ((size & 1) != 0 && ! padMissing)); }
};

/** The top-level chunks of a WAVE file, walked once by the rules of JUCE 7.0.5's WAV reader,
    so that every check and every step of a save sees the chunks that reader sees:

    - the file starts with "RIFF" or "RF64" and "WAVE"; an RF64 file's first chunk is a "ds64" of
      at least 28 bytes, which holds its RIFF size (JUCE reads nothing from one without);
    - in an RF64 file every "data" chunk has the data size in "ds64", unless that is not above 0;
    - the walk goes on while a whole chunk header lies in the file, past the RIFF size: JUCE reads a
      chunk whose header begins before the end of the RIFF size even when it reaches past it. Users
      that stop at the RIFF size ask isWithinRiff(); findFirst(), findLast() and lastChunk() do;
    - it stops after a chunk that runs past the end of the file, whose size cannot be trusted;
    - it stops at the first read that fails: a file stream whose read has failed must not be read
      or moved again.

    It tolerates two faults of sloppy writers and cut transfers, which other tools read through:

    - a missing pad byte: where the byte after an odd-sized chunk is not zero, and a header starting
      on it looks more like one than the header after it (four printable characters first, then a
      size that fits in the file), the next chunk starts there (RiffChunk::padMissing; readers see
      a zero byte in the pad's place, WavTextRepairingStream);
    - a cut-short last chunk: a chunk other than "data" that runs past the end of the file after a
      data chunk is left out of the list, as cutShortChunk, and out of every reader's sight.

    Everything else that does not fit stays as it is, for the checks to refuse (RiffChunkChecks).
    Sub-chunks (readSubChunks) get no tolerance: their list's size leaves no room for a guess.
*/
struct RiffChunkList
{
    bool isWave = false;            // RIFF or RF64 (with its "ds64") and "WAVE"
    bool isRF64 = false;
    bool readFailed = false;        // a read gave less than the file held: the list is cut short
    juce::uint64 riffSize = 0;      // from the header, or from "ds64" for RF64
    juce::int64 fileLength = 0;
    std::vector<RiffChunk> chunks;
    std::optional<RiffChunk> cutShortChunk;

    /** Where the RIFF size ends, never past the end of the file. */
    juce::int64 riffEnd() const noexcept;

    /** True when JUCE's reader reads the chunk: its header begins before the end of the RIFF size. */
    bool isWithinRiff (const RiffChunk& chunk) const noexcept    { return chunk.headerOffset < riffEnd(); }

    /** The first chunk within the RIFF size with this identifier, or null. */
    const RiffChunk* findFirst (const std::string& id) const;

    /** The last chunk within the RIFF size with this identifier, or null (JUCE's reader takes the last "data"). */
    const RiffChunk* findLast (const std::string& id) const;

    /** The last chunk within the RIFF size, or null. */
    const RiffChunk* lastChunk() const;

    static constexpr juce::int64 ds64RiffSizeOffset = 20;
};

/** Walks the chunks of the stream from its start; the stream's position is left anywhere. */
RiffChunkList readRiffChunkList (juce::InputStream& stream);

/** Walks the chunks of a file; an unopenable file gives a list that is no WAVE file. */
RiffChunkList readRiffChunkList (const juce::File& file);

/** The sub-chunks of a LIST chunk's data from start to end, walked by the same rules; false when
    a read failed, and then the stream must not be used again.
*/
bool readSubChunks (juce::InputStream& stream, juce::int64 start, juce::int64 end, std::vector<RiffChunk>& subChunks);
