#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The one-time help bubble, always in a window of its own on top of the others, so that the small
    main window never cuts it off. Where the desktop cannot show see-through windows (X11 without a
    compositing manager) that window is opaque, with a plain backdrop around the bubble instead of
    the black that would fill it.

    Being a window of its own, it stays next to the component it points at: it follows that
    component's window when the window moves, and goes back when a window manager puts the new
    bubble window somewhere of its own choosing as it appears (openbox may, just after a modal box).
*/
class HelpBubble  : public juce::BubbleMessageComponent,
                    private juce::ComponentListener
{
public:
    HelpBubble();
    ~HelpBubble() override;

    /** Shows the text pointing at the target until the next mouse click anywhere. */
    void show (juce::Component& target, const juce::AttributedString& text);

    void paint (juce::Graphics& g) override;
    void moved() override;

private:
    void componentMovedOrResized (juce::Component& window, bool wasMoved, bool wasResized) override;
    void pointAtTarget();

    const bool opaque;
    int returnsLeft = 0;    // so that the bubble never fights a window manager that insists
    juce::Component::SafePointer<juce::Component> target, targetWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpBubble)
};
