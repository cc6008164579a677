#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli show: for each file "FILE<TAB>CODE", or with json one JSON object per line
    with all three codes and the coding history. A file the window would not open is named
    on err with the reason (getSourceErrorText) and makes the status a failure; the others
    are still shown.
*/
ExitStatus runShow (const juce::StringArray& files, bool json, std::ostream& out, std::ostream& err);
