#pragma once

#include <juce_core/juce_core.h>

/** Addresses on the update server and how the application talks to it. Its host is fixed at build
    time (CORVANA_UPDATE_HOST), and so is the key that its archives must be signed with
    (CORVANA_UPDATE_PUBLIC_KEY).
*/
namespace UpdateServer
{
    /** The only protocol for the server and for every redirect it sends (libcurl's list form). */
    constexpr const char* protocols = "https";

    /** Redirects followed before a request fails. */
    constexpr long maxRedirects = 5;

    juce::String getHost();

    /** The update feed: "/files_demos/updates_pelm.xml" on the server. */
    juce::URL getFeedUrl();

    /** The download endpoint for an archive; a "\" in the name is sent as "/". */
    juce::String getDownloadUrl (const juce::String& fileName);

    /** The base64 text of the raw Ed25519 key that archives are checked against; empty in a
        developer build, which offers and downloads updates but installs none.
    */
    juce::String getPublicKey();
}
