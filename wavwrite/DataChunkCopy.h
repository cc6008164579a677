#pragma once

#include "wavwrite/CopyLoop.h"

/** Copies the bytes of a source's data chunk unchanged, in the same blocks as copyAudio. It
    gives the bytes JUCE's writer would write when the copy's sample format is the source's
    (its conversions are exact there), at close to the speed of a file copy.
*/
CopyOutcome copyDataBytes (juce::InputStream& source, juce::int64 dataOffset, juce::int64 numFrames, int bytesPerFrame,
                           juce::OutputStream& destination,
                           const std::function<void (double)>& reportProgress,
                           const std::function<bool()>& shouldStop);
