#pragma once

#include <juce_core/juce_core.h>

/** The rules an update archive must keep, checked on the archive as a whole before a single byte of
    it is unpacked, and the unpacking itself.
*/
namespace UpdateArchive
{
    constexpr int maxEntries = 10000;
    constexpr juce::int64 maxUnpackedBytes = (juce::int64) 4 << 30;

    /** Refuses an archive that can't be read, that has an entry whose name (with "\" read as "/") is
        absolute or contains "..", a symbolic link, more than maxEntries entries, more than
        maxUnpackedBytes in all, or no entry named installerName. The failure says which, for the user.
    */
    juce::Result check (const juce::File& archive, const juce::String& installerName);

    /** Unpacks a checked archive into the folder that holds it. No entry is written beyond the size the archive
        declares for it, so the check's total holds even for an archive that lies about its sizes.
    */
    juce::Result unpack (const juce::File& archive);
}
