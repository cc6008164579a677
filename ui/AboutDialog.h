#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The About box that every run ends with: the logo, the version, the copyright notice, a link
    to the maker's other product, and the Exit button that hides the hosting window.
*/
class AboutDialog  : public juce::Component,
                     public juce::Button::Listener
{
public:
    AboutDialog();
    ~AboutDialog() override;

    /** "Copyright © <year> Quorvex...", with the given year. */
    static juce::String noticeText (int year);

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<juce::Label> versionLabel, noticeLabel, promptLabel;
    std::unique_ptr<juce::HyperlinkButton> productLink;
    juce::Image logoImage;
    std::unique_ptr<juce::TextButton> exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialog)
};
