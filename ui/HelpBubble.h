#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The one-time help bubble, always in a window of its own on top of the others, so that the small
    main window never cuts it off. Where the desktop cannot show see-through windows (X11 without a
    compositing manager) that window is opaque, with a plain backdrop around the bubble instead of
    the black that would fill it.
*/
class HelpBubble  : public juce::BubbleMessageComponent
{
public:
    HelpBubble();

    void paint (juce::Graphics& g) override;

private:
    const bool opaque;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpBubble)
};
