#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The house style that draws every window of the application. */
class QuorvexLookAndFeel  : public juce::LookAndFeel_V2,
                            public juce::DeletedAtShutdown
{
public:
    QuorvexLookAndFeel();
    ~QuorvexLookAndFeel() override;

    JUCE_DECLARE_SINGLETON (QuorvexLookAndFeel, false)

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvexLookAndFeel)
};
