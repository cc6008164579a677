#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The borderless window that hosts the About box during the quit sequence. */
class AboutDialogWindow  : public juce::ResizableWindow
{
public:
    using ResizableWindow::ResizableWindow;
    ~AboutDialogWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialogWindow)
};
