#pragma once

#include "wavwrite/TaggedCopyJob.h"

/** Runs every step of a save in a row, as the command line would; the first failure ends it. */
inline juce::Result runTaggedCopy (const juce::File& source, const juce::File& destination, const juce::String& code,
                                   std::vector<double>* progress = nullptr,
                                   const std::function<bool()>& shouldStop = [] { return false; })
{
    TaggedCopyJob job (source, code);
    auto result = job.prepare();

    if (result.wasOk())
        result = job.createTemporaryFile (destination);

    if (result.wasOk())
        result = job.copy ([progress] (double value) { if (progress != nullptr) progress->push_back (value); }, shouldStop);

    return result.wasOk() ? job.finish() : result;
}
