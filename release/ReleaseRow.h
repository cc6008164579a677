#pragma once

#include <juce_core/juce_core.h>

/** One file of a release: where it comes from, the code it is to carry and where its copy goes. */
struct ReleaseRow
{
    juce::File source;
    juce::String code;           // as typed or read; checks normalise it (normaliseIsrc)
    juce::File destination;      // empty File until a destination folder is chosen
    int lineNumber = 0;          // where the row stands in the manifest or CUE sheet it came from; 0 if none
    juce::String problem;        // why the row as read cannot be used, or empty
};
