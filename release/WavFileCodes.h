#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The codes a WAV file carries in its three places, and its Broadcast Wave coding history. */
struct WavFileCodes
{
    juce::String isrc;             // axml: what the window shows
    juce::String infoIsrc;         // RIFF INFO "ISRC"
    juce::String id3Tsrc;          // ID3v2 "TSRC"
    juce::String codingHistory;    // bext
    juce::StringArray warnings;    // damage that the open read through

    /** Reads a file the window would open; nothing when it would not (the window would
        ignore it or say "Error opening file: NAME."). The INFO and ID3 tags are those of the
        chunks that JUCE's reader walks (RiffChunkList): after an RF64 file's audio, and past a
        missing pad byte, too.
    */
    static std::optional<WavFileCodes> read (const juce::File& file);
};
