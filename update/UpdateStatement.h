#pragma once

#include <juce_core/juce_core.h>

/** The text that the maker signs for one update offer, five lines each ending in "\n":

        Corvana update
        version V
        file NAME
        sha256 HEX
        size N

    V and NAME are the feed's "version" and "filenamex64" with surrounding white space removed, HEX
    the lower-case SHA-256 of the archive's bytes and N their count. Signing this rather than the bytes
    alone ties an archive to the offer it was made for: an old signed archive can't be offered again
    as another version or under another name.
*/
juce::String makeUpdateStatement (const juce::String& version, const juce::String& fileName,
                                  const juce::MemoryBlock& archive);

/** Lower-case hex SHA-256 of the bytes (OpenSSL); empty if OpenSSL fails. */
juce::String sha256Hex (const juce::MemoryBlock& bytes);
