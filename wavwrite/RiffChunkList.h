#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

/** One top-level chunk of a RIFF or RF64 WAVE file. */
struct RiffChunk
{
    std::string id;                 // the four identifier bytes
    juce::int64 headerOffset = 0;   // where the identifier starts
    juce::uint64 size = 0;          // data size; for RF64 "data" the one in "ds64"

    juce::int64 dataOffset() const noexcept    { return headerOffset + 8; }

    /** Where the next chunk starts: after the data and its pad byte. */
    juce::int64 end() const noexcept           { return dataOffset() + (juce::int64) (size + (size & 1)); }
};

/** The top-level chunks of a WAVE file, read as far as its RIFF size and its length allow. */
struct RiffChunkList
{
    bool isRF64 = false;
    juce::uint64 riffSize = 0;      // from the header, or from "ds64" for RF64
    juce::int64 fileLength = 0;
    std::vector<RiffChunk> chunks;

    /** The first chunk with this identifier, or null. */
    const RiffChunk* findFirst (const std::string& id) const;

    /** The last chunk with this identifier, or null (JUCE's reader takes the last "data"). */
    const RiffChunk* findLast (const std::string& id) const;

    static constexpr juce::int64 ds64RiffSizeOffset = 20;
};

/** Lists the chunks of a RIFF/RF64 WAVE file; nothing when the file is not one. */
std::optional<RiffChunkList> readRiffChunkList (const juce::File& file);
