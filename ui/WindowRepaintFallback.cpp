#include "ui/WindowRepaintFallback.h"

#include "ui/DisplayRefresh.h"

using namespace juce;

WindowRepaintFallback::WindowRepaintFallback()
{
    if (! windowsRepaintOnTheirOwn())
        startTimerHz (60);
}

WindowRepaintFallback::~WindowRepaintFallback()
{
    stopTimer();
}

void WindowRepaintFallback::timerCallback()
{
    // A window's painting may close another window, which removes its peer from the list.
    for (auto i = ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
}
