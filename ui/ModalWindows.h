#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether one of the application's modal windows is up: a modal component of JUCE's, or a file
    dialog of the platform's, which JUCE runs as a process of its own rather than as a modal
    component, and which is marked with a ScopedPlatformDialog while it runs. Message thread only.
*/
bool isModalWindowShowing();

/** Marks a platform file dialog as a modal window for as long as it lives. */
class ScopedPlatformDialog
{
public:
    ScopedPlatformDialog();
    ~ScopedPlatformDialog();

    JUCE_DECLARE_NON_COPYABLE (ScopedPlatformDialog)
};
