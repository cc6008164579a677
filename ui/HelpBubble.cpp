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

HelpBubble::~HelpBubble()
{
    if (targetWindow != nullptr)
        targetWindow->removeComponentListener (this);
}

void HelpBubble::show (Component& newTarget, const AttributedString& text)
{
    if (targetWindow != nullptr)
        targetWindow->removeComponentListener (this);

    target = &newTarget;
    targetWindow = newTarget.getTopLevelComponent();
    targetWindow->addComponentListener (this);
    returnsLeft = 3;
    showAt (&newTarget, text, 0, true, false);
}

void HelpBubble::pointAtTarget()
{
    if (target != nullptr && isVisible())
        setPosition (target.getComponent());
}

void HelpBubble::componentMovedOrResized (Component&, bool wasMoved, bool)
{
    if (wasMoved)
        pointAtTarget();
}

void HelpBubble::moved()
{
    BubbleMessageComponent::moved();

    // Whoever moved it, it goes back next to its target on the next message: nothing changes when it
    // is there already.
    if (returnsLeft > 0 && target != nullptr && isVisible())
    {
        --returnsLeft;
        MessageManager::callAsync ([safeThis = SafePointer<HelpBubble> (this)]
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->pointAtTarget();
                                   });
    }
}

void HelpBubble::paint (Graphics& g)
{
    // The main window's background at its top, where the bubble mostly lies.
    if (opaque)
        g.fillAll (Colour (0xFFF6F3F2));

    BubbleMessageComponent::paint (g);
}
