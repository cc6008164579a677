#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** The rows of a release from its manifest: a CSV manifest, or a CUE sheet (by its ".cue" name)
    whose copies go into cueCopyFolder under their own names (CopyInFolder; a name that cannot be
    used fails its row). Without that folder a CUE sheet's rows keep no destination.
*/
struct ReleaseManifest
{
    std::vector<ReleaseRow> rows;
    juce::String problem;               // the whole manifest unusable, or empty
    juce::StringArray outsideFiles;     // a CUE sheet's files outside its folder (CueSheet::outsideFiles)

    static bool isCueSheet (const juce::File& manifestFile);
    static ReleaseManifest load (const juce::File& manifestFile, const juce::File& cueCopyFolder);
};
