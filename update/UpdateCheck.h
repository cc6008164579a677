#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Reads the update feed and offers a newer version, if there is one.
    Runs to its end (including any modal dialog) before it returns.
*/
void checkForUpdates (juce::Component* parent);
