#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli recover [FOLDER]: settles this user's release saves that were interrupted (all of
    them, or those with a destination in FOLDER), one line per release on out saying whether it was
    undone or finished, and where. Fails when one could not be settled: its line says what and where,
    and its journal stays for another try.
*/
ExitStatus runRecover (const juce::File& folder, std::ostream& out);

/** What batch --all-or-nothing does before its own save: the same, with the lines on err. */
void settleBeforeSaving (std::ostream& err);
