#pragma once

#include "wavfile/RiffChunkList.h"
#include "wavwrite/SourceTagSnapshot.h"

/** The copy's ID3v2.4 tag: every source frame whole, in the source's order, with exactly one
    "TSRC" (UTF-8, the code) where the source's first "TSRC" was, or after the other frames.
*/
TagLib::ByteVector renderId3Tag (const SourceTagSnapshot& snapshot, const juce::String& code);

/** The copy's INFO list data ("INFO" and its entries): the source's non-empty entries with
    "ISRC" set to the code, in ascending identifier order, texts through Latin1StringHandler.
*/
TagLib::ByteVector renderInfoList (const SourceTagSnapshot& snapshot, const juce::String& code);

/** Appends the "ID3 " chunk and the LIST/INFO chunk after the last chunk of the written copy,
    whose chunks are given, and updates its RIFF size (in "ds64" for RF64). The audio is neither
    read nor moved.
*/
juce::Result appendTagChunks (const juce::File& copy, const RiffChunkList& chunks,
                              const SourceTagSnapshot& snapshot, const juce::String& code);
