#pragma once

#include "wavfile/RiffChunkList.h"

/*  What a file's chunks say about how JUCE 7.0.5's WAV reader would treat it: the reader
    allocates whatever a chunk claims before it reads it, so a damaged size field could ask for
    gigabytes; and it takes a data chunk that runs past the end of the file at its word, padding
    the audio with silence up to the claimed size.
*/

/** False when a chunk within the RIFF size, other than "data", claims more bytes than the file holds. */
bool chunksFitInFile (const RiffChunkList& chunks);

/** The bytes of the last data chunk within the RIFF size that the file really holds, or -1 without one. */
juce::int64 getAudioBytesInFile (const RiffChunkList& chunks);

/** What the walk tolerated (RiffChunkList's header comment), one sentence each; empty for a sound file. */
juce::StringArray getChunkWarnings (const RiffChunkList& chunks);

/** The missing pad bytes of getChunkWarnings() alone: what a delivery's check warns of. It fails a
    cut-short last chunk instead, which other readers read in part (findChunkAmbiguities).
*/
juce::StringArray getMissingPadWarnings (const RiffChunkList& chunks);

/** Why the file is not a whole RIFF or RF64 WAVE file, one phrase each (no full stop); empty when it is one. What
    getChunkWarnings() reports is not counted here: a cut-short last chunk leaves the RIFF size alone.
*/
juce::StringArray getFramingProblems (const RiffChunkList& chunks);
