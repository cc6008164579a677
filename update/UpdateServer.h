#pragma once

#include <juce_core/juce_core.h>

/** Addresses on the update server. Its host is fixed at build time (CORVANA_UPDATE_HOST). */
namespace UpdateServer
{
    juce::String getHost();

    /** The update feed: "/files_demos/updates_pelm.xml" on the server. */
    juce::URL getFeedUrl();

    /** The download endpoint for an archive; a "\" in the name is sent as "/". */
    juce::String getDownloadUrl (const juce::String& fileName);
}
