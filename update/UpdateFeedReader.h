#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Largest feed accepted; real feeds are a few kilobytes, so this only stops a runaway answer. */
constexpr int maxFeedBytes = 16 * 1024 * 1024;

/** Time allowed for connecting and for the whole feed. */
constexpr int defaultFeedTimeoutMs = 30000;

/** Reads the feed's text over HTTPS, following at most UpdateServer::maxRedirects redirects, each
    to https only. Gives nothing when the server can't be reached, answers with an error status, a
    redirect breaks these rules, the feed is larger than maxFeedBytes, it does not arrive within the
    time-out, or it is not UTF-8.
*/
std::optional<juce::String> fetchUpdateFeed (const juce::URL& url, int timeoutMs);

/** The feed's bytes as text; nothing when they are not valid UTF-8. */
std::optional<juce::String> decodeUpdateFeed (const juce::MemoryBlock& body);
