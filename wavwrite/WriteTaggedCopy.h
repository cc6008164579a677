#pragma once

#include "wavwrite/TaggedCopyJob.h"

/** Writes a tagged copy in one call: every step of a TaggedCopyJob in a row, the first failure
    ending it. For callers without a window between the steps: the command line, the benchmark,
    the tests and the fuzz target. The code must already be normalised and valid.
*/
juce::Result writeTaggedCopy (const juce::File& source,
                              const juce::File& destination,
                              const juce::String& code,
                              UnreplacedCopy unreplacedCopy,
                              const std::function<void (double)>& reportProgress = [] (double) {},
                              const std::function<bool()>& shouldStop = [] { return false; });
