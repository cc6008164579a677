#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** For each row, why it cannot be saved as part of the release, or an empty string: a row problem, an invalid
    code, a code that another row carries too, a destination that another row writes too, a copy onto its own
    source. Same size and order as rows. Codes are compared as normalised (case and hyphens do not count),
    destinations as files (without case on Windows).
*/
juce::StringArray checkRelease (const std::vector<ReleaseRow>& rows);

/** The destinations that exist already (to list in one question before saving). */
juce::Array<juce::File> existingDestinations (const std::vector<ReleaseRow>& rows);

/** Each row whose destination lies outside folder once links are followed (liesInsideFolder), as
    "line 3: /elsewhere/x.wav" ("row 3" for a row from no document), to list in one question before
    saving into a folder that the user chose.
*/
juce::StringArray destinationsOutside (const std::vector<ReleaseRow>& rows, const juce::File& folder);
