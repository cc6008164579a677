#pragma once

#include "cli/ScopedInterruptFlag.h"
#include "cli/TerminalProgress.h"

#include <juce_core/juce_core.h>

/** Why the source cannot be read as the window reads it, or empty. */
juce::String findSourceProblem (const juce::File& source);

/** Why the destination may not be written: it is a folder, or it exists and force is off; or empty. */
juce::String findDestinationProblem (const juce::File& destination, bool force);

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
