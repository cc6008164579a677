#pragma once

#include "release/ReleaseRow.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <ostream>
#include <vector>

/** The rows of a manifest as batch and verify --expect take them (ReleaseManifest::load). Nothing,
    after saying why on err, when the manifest cannot be used, or when a CUE sheet names files
    outside its folder and allowOutside is not set: each such FILE line with its reason.
*/
std::optional<std::vector<ReleaseRow>> loadManifestRows (const juce::File& manifestFile, const juce::File& cueCopyFolder,
                                                         bool allowOutside, std::ostream& err);
