#pragma once

#include "cli/ExitStatus.h"

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli set [--force] CODE SOURCE DEST: silent on success; the application's own
    message on err on failure. Ctrl-C during the copy leaves DEST as it was.
*/
ExitStatus runSet (const juce::String& code, const juce::File& source, const juce::File& destination,
                   bool force, std::ostream& err, bool errIsTerminal);
