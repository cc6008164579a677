#pragma once

#include "wavfile/CarriedTexts.h"
#include "wavfile/RiffChunkList.h"

/** Corrects what JUCE 7.0.5's writer puts into a copy's header, in place and without changing
    any chunk's size: its default "smpl" chunk becomes "JUNK" when the source had no sampler
    chunk, the axml's Dublin Core namespace loses the leading space JUCE writes before it, and the
    texts JUCE decoded from the source get the source's own bytes back (the bext texts; the Trkn,
    labl, note and ltxt texts where JUCE wrote one as long as the source's).
*/
juce::Result fixWrittenHeader (const juce::File& copy, const RiffChunkList& chunks, bool sourceHadSamplerChunk,
                               const CarriedTexts& sourceTexts = {});
