#include "ui/HelpBubble.h"

using namespace juce;

HelpBubble::HelpBubble()
    : opaque (! Desktop::canUseSemiTransparentWindows())
{
    // Before the window exists: an opaque component gets a window without an alpha channel.
    setOpaque (opaque);
    setAlwaysOnTop (true);
    addToDesktop (0);
}

void HelpBubble::paint (Graphics& g)
{
    // The main window's background at its top, where the bubble mostly lies.
    if (opaque)
        g.fillAll (Colour (0xFFF6F3F2));

    BubbleMessageComponent::paint (g);
}
