/*
 * Builds the exact text an update's signature covers, joining the trimmed version and file name
 * with the archive's SHA-256 digest and byte count; the digest comes from OpenSSL's one-shot EVP
 * call.
 */
#include "update/UpdateStatement.h"

#include <openssl/evp.h>

using namespace juce;

String sha256Hex (const MemoryBlock& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;

    // EVP_Digest returns 1 on success; any other result gives an empty string, which leaves the
    // statement's sha256 line without a digest.
    if (EVP_Digest (bytes.getData(), bytes.getSize(), digest, &digestSize, EVP_sha256(), nullptr) != 1)
        return {};

    return String::toHexString (digest, (int) digestSize, 0);
}

String makeUpdateStatement (const String& version, const String& fileName, const MemoryBlock& archive)
{
    return "Corvana update\n"
           "version " + version.trim() + "\n"
           "file " + fileName.trim() + "\n"
           "sha256 " + sha256Hex (archive) + "\n"
           "size " + String ((int64) archive.getSize()) + "\n";
}
