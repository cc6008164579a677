#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One question for the files that a CUE sheet names outside its own folder (ReleaseOpening's
    outsideFiles), listing them: true to take them into the release, false to open nothing.
*/
bool askToTakeOutsideFiles (const juce::StringArray& outsideFiles);
