/*
 * Fetches the update feed with a libcurl easy handle and turns its bytes into text.
 * fetchUpdateFeed sets every option in one short-circuit chain, so the first option libcurl
 * rejects stops the request. The body collects in a memory stream through appendToBody, which ends
 * the transfer once the feed would pass maxFeedBytes. Only a transfer that libcurl reports as
 * successful reaches decodeUpdateFeed, which refuses bytes that are not valid UTF-8.
 */
#include "update/UpdateFeedReader.h"

#include "common/Utf8Text.h"
#include "update/OpenSslSetup.h"
#include "update/SystemTrustStore.h"
#include "update/UpdateServer.h"

#include <curl/curl.h>

using namespace juce;

namespace
{
    // Lets the handle be released on every return path of fetchUpdateFeed.
    struct EasyHandleDeleter    { void operator() (CURL* handle) const noexcept    { curl_easy_cleanup (handle); } };

    size_t appendToBody (char* data, size_t size, size_t count, void* user)
    {
        auto& body = *static_cast<MemoryOutputStream*> (user);
        // Example with the cap of 16777216 bytes: a body of 16777000 bytes and a 300-byte block
        // sum to 16777300, so the block is refused and none of it is written.
        const auto numBytes = size * count;

        // Anything but numBytes makes libcurl end the transfer.
        if (body.getDataSize() + numBytes > (size_t) maxFeedBytes)
            return 0;

        body.write (data, numBytes);
        return numBytes;
    }
}

std::optional<String> fetchUpdateFeed (const URL& url, int timeoutMs)
{
    // OpenSSL is set up before the handle exists; when that fails, no request is made.
    if (! initialiseOpenSslWithoutConfiguration())
        return std::nullopt;

    // libcurl directly rather than the framework's URL stream, which can't keep redirects to https.
    const std::unique_ptr<CURL, EasyHandleDeleter> handle (curl_easy_init());

    if (handle == nullptr)
        return std::nullopt;

    MemoryOutputStream body;
    auto* const h = handle.get();

    // Connecting and the whole transfer share one time-out. CURLOPT_NOSIGNAL keeps libcurl from
    // using signals for it, and CURLOPT_FAILONERROR turns an HTTP error status into a failed
    // transfer.
    const auto ready = curl_easy_setopt (h, CURLOPT_URL, url.toString (false).toRawUTF8()) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_PROTOCOLS_STR, UpdateServer::protocols) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_REDIR_PROTOCOLS_STR, UpdateServer::protocols) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_MAXREDIRS, UpdateServer::maxRedirects) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_CONNECTTIMEOUT_MS, (long) timeoutMs) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_TIMEOUT_MS, (long) timeoutMs) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_FAILONERROR, 1L) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_WRITEFUNCTION, appendToBody) == CURLE_OK
                    && curl_easy_setopt (h, CURLOPT_WRITEDATA, &body) == CURLE_OK
                    && useSystemTrustStore (h) == CURLE_OK;

    if (! ready || curl_easy_perform (h) != CURLE_OK)
        return std::nullopt;

    return decodeUpdateFeed (body.getMemoryBlock());
}

std::optional<String> decodeUpdateFeed (const MemoryBlock& body)
{
    if (! isValidUtf8 (body.getData(), body.getSize()))
        return std::nullopt;

    return body.toString();
}
