#pragma once

#include <curl/curl.h>

/** Makes a transfer check the server's certificate against the system's trusted authorities. On
    Windows libcurl is built with OpenSSL, which has no store there: the authorities come from the
    system's certificate store (Schannel, the alternative, was found under Wine to accept a
    certificate made out to another host). Elsewhere libcurl reads the system's CA bundle already.
*/
CURLcode useSystemTrustStore (CURL* handle);
