#pragma once

#include "wavfile/RiffChunkList.h"

/** Where a file's chunks let readers disagree: each chunk or entry that one reader takes and another
    passes over, one phrase each (no full stop) with its byte offset in the file. JUCE's reader and a
    save read through all of these (the last "data" chunk, the first tags); others take the first
    "fmt " or "data" chunk, the last INFO entry, or chunks that JUCE never reads, and then decode other
    audio or show another code. So a delivery is judged on every occurrence the walk found:

    - more than one "fmt ", "data", "axml", LIST INFO or ID3 ("id3 " or "ID3 ") chunk within the RIFF size;
    - more than one "ISRC" entry in an INFO list;
    - a chunk beyond the RIFF size;
    - a cut-short last chunk (RiffChunkList::cutShortChunk), which a save leaves out and others read in part.

    The stream is the one the list was walked from: it reads the type of each LIST chunk and the
    entries of each INFO list, by the walk's own rules (readSubChunks); nothing when the walk's read failed.
*/
juce::StringArray findChunkAmbiguities (const RiffChunkList& chunks, juce::InputStream& stream);
