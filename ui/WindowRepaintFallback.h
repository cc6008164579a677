#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** While it lives, and only where the framework's windows do not repaint on their own (see
    DisplayRefresh.h), paints what every window has marked for repainting, at the display rate the
    framework would otherwise keep. Where they do, it does nothing.
*/
class WindowRepaintFallback  : private juce::Timer
{
public:
    WindowRepaintFallback();
    ~WindowRepaintFallback() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowRepaintFallback)
};
