#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

struct BatchOptions
{
    bool force = false;
    bool allOrNothing = false;
    bool allowOutside = false;  // a CUE sheet's files may lie outside its folder
    juce::File outFolder;       // where a CUE sheet's copies go; none for a CSV manifest
};

/** corvana-cli batch [--force] [--all-or-nothing] [--allow-outside] [--out FOLDER] MANIFEST: the rows
    of a CSV manifest, or the tracks of a CUE sheet copied into the out folder under their own names
    (a sheet that names files outside its folder is refused, writing nothing, unless allowOutside).
    Row by row: each row in order, one result line per row on out, then "N written, M failed";
    a failing row does not stop the others; a second row with the same destination fails;
    Ctrl-C ends the batch after the current row. All or nothing: see runReleaseBatch().
*/
ExitStatus runBatch (const juce::File& manifestFile, const BatchOptions& options,
                     std::ostream& out, std::ostream& err, bool errIsTerminal);
