#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Standard base64 (RFC 4648, with padding; white space around it is ignored) decoded to exactly
    numBytes; nothing for any other text.
*/
std::optional<juce::MemoryBlock> decodeBase64Exactly (const juce::String& text, size_t numBytes);

/** True when signature (base64, 64 bytes) is the Ed25519 signature of the text's exact UTF-8 bytes
    by the key publicKey (base64, the raw 32 bytes). A missing, malformed or wrong signature or key
    gives false.
*/
bool isSignedBy (const juce::String& text, const juce::String& signature, const juce::String& publicKey);
