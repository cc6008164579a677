/*
 * Builds the update server's addresses from the host and key fixed at build time; a build that
 * leaves either macro undefined stops with an error.
 */
#include "update/UpdateServer.h"

#ifndef CORVANA_UPDATE_HOST
 #error "CORVANA_UPDATE_HOST must name the update server"
#endif

#ifndef CORVANA_UPDATE_PUBLIC_KEY
 #error "CORVANA_UPDATE_PUBLIC_KEY must be defined (empty for a developer build)"
#endif

using namespace juce;

String UpdateServer::getHost()
{
    return CORVANA_UPDATE_HOST;
}

URL UpdateServer::getFeedUrl()
{
    return URL ("https://" + getHost() + "/files_demos/updates_pelm.xml");
}

String UpdateServer::getDownloadUrl (const String& fileName)
{
    // The replacement runs over the whole address, so a name "a\b" asks for "a/b.zip".
    return ("https://" + getHost() + "/get_update.php?f=" + fileName + ".zip").replaceCharacter ('\\', '/');
}

String UpdateServer::getPublicKey()
{
    return CORVANA_UPDATE_PUBLIC_KEY;
}
