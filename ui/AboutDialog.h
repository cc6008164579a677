#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The About box shown by the quit sequence; its Exit button hides the hosting window. */
class AboutDialog  : public juce::Component,
                     public juce::Button::Listener
{
public:
    AboutDialog();
    ~AboutDialog() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    std::unique_ptr<juce::TextButton> exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialog)
};
