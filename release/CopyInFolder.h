#pragma once

#include <juce_core/juce_core.h>

/** Where a release's copy goes when a folder is chosen for it (batch --out, Save all, Verify... of a
    folder): the folder plus the plain file name of the file it is named after, "x.wav" for a source
    "sub/x.wav". A leading "~" is part of that name.
*/
struct CopyInFolder
{
    juce::File file;            // empty when the name cannot be used
    juce::String problem;       // why not (findPlainNameFault), or empty

    static CopyInFolder find (const juce::File& folder, const juce::File& namedAfter);
};
