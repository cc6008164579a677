#pragma once

#include "wavwrite/CopyLoop.h"

/** How copyDataBytes moves the bytes: the kernel copies them where it can, and the streams copy
    what it refuses. Tests force the streams to check that path on any file system.
*/
enum class DataCopyRoute
{
    kernelWherePossible,
    streamsOnly
};

/** Copies numBytes of the source file from sourceOffset, unchanged, to the destination stream's
    position, and leaves the stream after them. It gives the bytes JUCE's writer would write when
    the copy's sample format is the source's (its conversions are exact there), at the speed of a
    file copy. A source that ends before numBytes fails the copy.
*/
CopyOutcome copyDataBytes (const juce::File& source, juce::int64 sourceOffset, juce::int64 numBytes,
                           juce::FileOutputStream& destination,
                           const std::function<void (double)>& reportProgress,
                           const std::function<bool()>& shouldStop,
                           DataCopyRoute route = DataCopyRoute::kernelWherePossible);
