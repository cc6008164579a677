#pragma once

#include "update/UpdatePackage.h"
#include "update/UpdateStatement.h"

#include <juce_core/juce_core.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>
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

    /** The key in a PEM file, such as the one the test update server signs its feeds with;
        nothing when the file holds none.
    */
    static std::optional<TestSigningKey> fromPemFile (const juce::File& file)
    {
        const auto pem = file.loadFileAsString();
        const std::unique_ptr<BIO, decltype (&BIO_free)> bio (BIO_new_mem_buf (pem.toRawUTF8(), (int) pem.getNumBytesAsUTF8()), BIO_free);

        if (auto* loaded = PEM_read_bio_PrivateKey (bio.get(), nullptr, nullptr, nullptr))
            return TestSigningKey (loaded);

        return std::nullopt;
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
    explicit TestSigningKey (EVP_PKEY* loaded)
        : key (loaded, EVP_PKEY_free)
    {
    }

    std::unique_ptr<EVP_PKEY, decltype (&EVP_PKEY_free)> key;
};

/** Gives the package the maker's key and the maker's signature of its statement for archive, as
    a release with that key sees an offer signed for its feed.
*/
inline void signPackage (UpdatePackage& package, const TestSigningKey& maker, const juce::MemoryBlock& archive)
{
    package.publicKey = maker.getPublicKey();
    package.signature = maker.sign (textBlock (makeUpdateStatement (package.version, package.fileName, archive)));
}
