#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** corvana-cli as a function: the arguments after the program's name in, the exit status
    out; results go to out, messages to err. It reads and writes no settings and never
    reaches the network.
*/
int runCorvanaCli (const juce::StringArray& args, std::ostream& out, std::ostream& err);
