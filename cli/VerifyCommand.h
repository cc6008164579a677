#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli verify [--json] [--expect MANIFEST] [FILE...]: DeliveryCheck on the files (named
    as given) or, with a manifest and no files, on the manifest's destinations. One line per file,
    "OK CODE FILE" or "FAIL FILE: reason; reason", then "N ok, M failed"; warnings go to err. With
    json, one JSON object per file instead, and no count. A manifest that cannot be read is named
    on err and fails, as does a CUE sheet with files outside its folder unless allowOutside.
*/
ExitStatus runVerify (const juce::StringArray& fileNames, const juce::String& manifestName, bool allowOutside, bool json,
                      std::ostream& out, std::ostream& err);
