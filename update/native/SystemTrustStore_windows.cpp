/*
 * Makes libcurl check servers against the Windows certificate store instead of a bundle file.
 */
#include "update/SystemTrustStore.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_WINDOWS

CURLcode useSystemTrustStore (CURL* handle)
{
    return curl_easy_setopt (handle, CURLOPT_SSL_OPTIONS, static_cast<long> (CURLSSLOPT_NATIVE_CA));
}

#endif
