#pragma once

#include "wavfile/RiffChunkList.h"

/** Corrects what JUCE 7.0.5's writer puts into a copy's header, in place and without changing
    any chunk's size: its default "smpl" chunk becomes "JUNK" when the source had no sampler
    chunk, and the axml's Dublin Core namespace loses the leading space JUCE writes before it.
*/
juce::Result fixWrittenHeader (const juce::File& copy, const RiffChunkList& chunks, bool sourceHadSamplerChunk);
