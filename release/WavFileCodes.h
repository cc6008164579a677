#pragma once

#include "wavfile/RiffChunkList.h"

#include <optional>
#include <vector>

/** The codes a WAV file carries in its three places, and its Broadcast Wave coding history. */
struct WavFileCodes
{
    juce::String isrc;             // axml: what the window shows
    juce::String infoIsrc;         // RIFF INFO "ISRC"
    juce::String id3Tsrc;          // ID3v2 "TSRC"
    juce::String codingHistory;    // bext
    juce::StringArray warnings;    // damage that the open read through
    std::optional<RiffChunk> id3Chunk;              // the chunk of the ID3v2 tag read
    std::vector<juce::StringArray> id3TsrcFrames;   // the values of each of its TSRC frames

    /** Reads a file the window would open; nothing when it would not (the window would
        ignore it or say "Error opening file: NAME."). The INFO and ID3 tags are those of the
        chunks that JUCE's reader walks (RiffChunkList): after an RF64 file's audio, and past a
        missing pad byte, too.
    */
    static std::optional<WavFileCodes> read (const juce::File& file);
};
