#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The live check of a field that holds a code: frames it red while its text is no valid code, and
    says whether it is one.
*/
bool checkIsrcField (juce::TextEditor& field);
