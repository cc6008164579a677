/*
 * Checks Ed25519 signatures with OpenSSL, taking the key and the signature as base64 text. Each
 * text is trimmed, checked to be strict base64 and decoded, and must give exactly the expected
 * size. Only then is the key built and the text's UTF-8 bytes verified in one call.
 */
#include "update/UpdateSignature.h"

#include <openssl/evp.h>

using namespace juce;

namespace
{
    // Free the OpenSSL objects on every return path of isSignedBy.
    struct PKeyDeleter      { void operator() (EVP_PKEY* key) const noexcept       { EVP_PKEY_free (key); } };
    struct DigestDeleter    { void operator() (EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free (context); } };

    constexpr size_t publicKeySize = 32;
    constexpr size_t signatureSize = 64;

    bool isBase64Text (const String& text)
    {
        // The framework's decoder takes "=" in the middle of the text too; only the end may carry it.
        const auto body = text.trimCharactersAtEnd ("=");

        // Example: a 32-byte key is 44 characters ending in one "=", since 44 / 4 × 3 = 33 bytes,
        // less one for the padding. A length that is not a multiple of 4, three "=" or a character
        // outside the alphabet fails.
        return text.length() % 4 == 0
            && text.length() - body.length() <= 2
            && body.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    }
}

std::optional<MemoryBlock> decodeBase64Exactly (const String& untrimmedText, size_t numBytes)
{
    // A feed written by hand may put the text on a line of its own.
    const auto text = untrimmedText.trim();

    if (! isBase64Text (text))
        return std::nullopt;

    MemoryOutputStream decoded;

    // The size check turns a well-formed text of the wrong length, such as a 32-byte value given
    // as the signature, into a refusal.
    if (! Base64::convertFromBase64 (decoded, text) || decoded.getDataSize() != numBytes)
        return std::nullopt;

    return decoded.getMemoryBlock();
}

bool isSignedBy (const String& text, const String& signature, const String& publicKey)
{
    const auto rawKey = decodeBase64Exactly (publicKey, publicKeySize);
    const auto rawSignature = decodeBase64Exactly (signature, signatureSize);

    if (! rawKey.has_value() || ! rawSignature.has_value())
        return false;

    const std::unique_ptr<EVP_PKEY, PKeyDeleter> key (EVP_PKEY_new_raw_public_key (EVP_PKEY_ED25519, nullptr,
                                                                                  static_cast<const unsigned char*> (rawKey->getData()),
                                                                                  rawKey->getSize()));
    const std::unique_ptr<EVP_MD_CTX, DigestDeleter> context (EVP_MD_CTX_new());

    // Ed25519 takes no separate digest, so the digest argument is null and the message is verified
    // whole by EVP_DigestVerify.
    if (key == nullptr || context == nullptr
        || EVP_DigestVerifyInit (context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;

    // Only a return of 1 means the signature matches; any other value, errors included, gives
    // false.
    return EVP_DigestVerify (context.get(),
                             static_cast<const unsigned char*> (rawSignature->getData()), rawSignature->getSize(),
                             reinterpret_cast<const unsigned char*> (text.toRawUTF8()), text.getNumBytesAsUTF8()) == 1;
}
