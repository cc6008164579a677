#pragma once

#include "wavfile/RiffChunkList.h"

#include <optional>
#include <vector>

/** The texts of a WAV file's INFO list and ID3v2 tag, read by TagLib from the tag chunks that the
    walk JUCE's reader shares found (RiffChunkList): TagLib's own walk reads no RF64 sizes from
    "ds64", so it misses the tags after an RF64 file's audio, and it loses its way at a missing pad
    byte. Of several INFO lists or ID3 chunks, the first within the RIFF size is read, as TagLib reads
    a whole file.
*/
struct WavFileTags
{
    juce::StringPairArray info { false };   // INFO field id to text
    juce::StringPairArray id3 { false };    // ID3v2 frame id to the first such frame's text
    std::optional<RiffChunk> id3Chunk;      // the chunk whose ID3v2 tag was read
    std::vector<juce::StringArray> tsrcFrames;  // the values of each TSRC frame of that tag (ID3v2.4 frames hold several)

    static WavFileTags read (const juce::File& file, const RiffChunkList& chunks);
};
