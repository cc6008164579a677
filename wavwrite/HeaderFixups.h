#pragma once

#include "wavfile/RiffChunkList.h"

/** The bytes of a bext chunk that hold its five texts: Description, Originator,
    OriginatorReference, OriginationDate and OriginationTime.
*/
constexpr size_t bextTextBytes = 338;

/** Corrects what JUCE 7.0.5's writer puts into a copy's header, in place and without changing
    any chunk's size: its default "smpl" chunk becomes "JUNK" when the source had no sampler
    chunk, the axml's Dublin Core namespace loses the leading space JUCE writes before it, and the
    bext texts get the source's own bytes back (sourceBextTexts: the first bextTextBytes of the
    source's bext chunk, or fewer, or none). JUCE reads them as UTF-8; texts in another encoding,
    as Windows tools write them, would otherwise come out altered.
*/
juce::Result fixWrittenHeader (const juce::File& copy, const RiffChunkList& chunks, bool sourceHadSamplerChunk,
                               const juce::MemoryBlock& sourceBextTexts = {});
