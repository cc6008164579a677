#include "update/UpdateFeedReader.h"

#include "common/Utf8Text.h"

using namespace juce;

std::optional<String> fetchUpdateFeed (const URL& url, int timeoutMs)
{
    const auto deadline = Time::getMillisecondCounter() + (uint32) timeoutMs;

    const auto stream = url.createInputStream (URL::InputStreamOptions (URL::ParameterHandling::inAddress)
                                                   .withConnectionTimeoutMs (timeoutMs));
    if (stream == nullptr)
        return std::nullopt;

    // Small reads, so that the deadline is checked often even while the answer trickles in.
    constexpr int chunkSize = 1024;
    char buffer[chunkSize];
    MemoryOutputStream body;

    while (! stream->isExhausted())
    {
        if (Time::getMillisecondCounter() > deadline)
            return std::nullopt;

        const auto numRead = stream->read (buffer, chunkSize);

        if (numRead < 0)
            return std::nullopt;

        if (numRead == 0)
            break;

        body.write (buffer, (size_t) numRead);

        if (body.getDataSize() > (size_t) maxFeedBytes)
            return std::nullopt;
    }

    return decodeUpdateFeed (body.getMemoryBlock());
}

std::optional<String> decodeUpdateFeed (const MemoryBlock& body)
{
    if (! isValidUtf8 (body.getData(), body.getSize()))
        return std::nullopt;

    return body.toString();
}
