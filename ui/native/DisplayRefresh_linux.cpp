/*
 * Answers true on Linux, so WindowRepaintFallback does nothing there.
 */
#include "ui/DisplayRefresh.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX

bool windowsRepaintOnTheirOwn()
{
    return true;
}

#endif
