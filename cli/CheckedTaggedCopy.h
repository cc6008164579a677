#pragma once

#include "cli/ScopedInterruptFlag.h"
#include "cli/TerminalProgress.h"

#include <juce_core/juce_core.h>

/** One copy written as the window's save writes it: the code normalised and checked, the
    source opened as the window opens it, the same job and the same temporary file. An
    existing destination is replaced only when forced. Gives the message to print on failure;
    then no destination was created or changed and no temporary file is left.
*/
juce::Result writeCheckedTaggedCopy (const juce::String& typedCode,
                                     const juce::File& source,
                                     const juce::File& destination,
                                     bool force,
                                     TerminalProgress& progress,
                                     const ScopedInterruptFlag& interrupt);
