/*
 * Leaves the handle unchanged, so libcurl keeps its own default certificate settings.
 */
#include "update/SystemTrustStore.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX

CURLcode useSystemTrustStore (CURL*)
{
    return CURLE_OK;
}

#endif
