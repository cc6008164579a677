#pragma once

#include <juce_core/juce_core.h>
#include <openssl/evp.h>

#include <memory>
#include <utility>
#include <vector>

/** One entry of a test archive: its stored name and its bytes. */
using ZipEntryData = std::pair<juce::String, juce::MemoryBlock>;

inline juce::MemoryBlock textBlock (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

/** A ZIP archive with exactly these stored names, in this order, the data stored uncompressed. */
inline juce::MemoryBlock makeZip (const std::vector<ZipEntryData>& entries)
{
    juce::ZipFile::Builder builder;

    for (const auto& [name, data] : entries)
        builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock (data)), 0, name, juce::Time::getCurrentTime());

    juce::MemoryOutputStream zip;
    builder.writeToStream (zip, nullptr);
    return zip.getMemoryBlock();
}

/** An Ed25519 key pair made for one test, never stored. */
class TestSigningKey
{
public:
    TestSigningKey()
        : key (EVP_PKEY_Q_keygen (nullptr, nullptr, "ED25519"), EVP_PKEY_free)
    {
    }

    /** The base64 text of the raw public key, as CORVANA_UPDATE_PUBLIC_KEY holds it. */
    juce::String getPublicKey() const
    {
        unsigned char raw[32];
        size_t size = sizeof (raw);
        EVP_PKEY_get_raw_public_key (key.get(), raw, &size);
        return juce::Base64::toBase64 (raw, size);
    }

    /** The base64 text of the signature of data, as the feed carries it. */
    juce::String sign (const juce::MemoryBlock& data) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype (&EVP_MD_CTX_free)> context (EVP_MD_CTX_new(), EVP_MD_CTX_free);
        unsigned char signature[64];
        size_t size = sizeof (signature);
        EVP_DigestSignInit (context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign (context.get(), signature, &size, static_cast<const unsigned char*> (data.getData()), data.getSize());
        return juce::Base64::toBase64 (signature, size);
    }

private:
    std::unique_ptr<EVP_PKEY, decltype (&EVP_PKEY_free)> key;
};
