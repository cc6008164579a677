#pragma once

#include <juce_core/juce_core.h>

/** The file a command-line operand names, relative to the working folder. The shell has expanded
    any "~" it meant; one that reaches the program is part of a file name ("~take.wav").
*/
juce::File operandFile (const juce::String& operand);
