#pragma once

#include <juce_core/juce_core.h>

/** The top-level chunks of a RIFF or RF64 WAVE file, measured against the file's length.

    JUCE's WAV reader allocates whatever a chunk claims before it reads it, so a damaged
    size field could ask for gigabytes; and it takes a data chunk that runs past the end
    of the file at its word, padding the audio with silence up to the claimed size.
*/
struct RiffChunkScan
{
    /** False when a chunk other than "data" claims more bytes than the file holds. */
    bool chunkSizesFit = true;

    /** True when a read failed before the end of the file: the file cannot be read as a whole. */
    bool readFailed = false;

    /** The bytes of the data chunk that the file really holds, or -1 without a data chunk. */
    juce::int64 audioBytesInFile = -1;

    /** Walks the chunks the way JUCE's reader does; the stream's position is left anywhere.
        Reading stops at the first read that fails. */
    static RiffChunkScan scan (juce::InputStream& stream);
};
