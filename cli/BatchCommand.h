#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli batch [--force] MANIFEST.csv: each row in order, one result line per row on
    out, then "N written, M failed". A failing row does not stop the others; a second row
    with the same destination fails; Ctrl-C ends the batch after the current row.
*/
ExitStatus runBatch (const juce::File& manifestFile, bool force, std::ostream& out, std::ostream& err, bool errIsTerminal);
