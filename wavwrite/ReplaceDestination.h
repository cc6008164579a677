#pragma once

#include <juce_core/juce_core.h>

/** How replaceDestination() went; the reason is the system's, as it reads inside a sentence of
    ours, and may be empty.
*/
struct DestinationReplacement
{
    enum class Outcome
    {
        replaced,
        copyNotWritten,     // the copy's bytes could not be written to the disk; nothing was renamed
        notReplaced         // the copy is still under its own name
    };

    Outcome outcome;
    juce::String reason;
};

/** Puts the finished copy in the destination's place by renaming it over the destination, so
    that at no moment is neither file on disk. Over an existing destination the copy's bytes
    reach the disk before it takes the name, and the rename reaches it before this returns: a
    power cut then leaves the old file or the whole new one, never a name on missing bytes. A new
    destination has nothing to lose, and is renamed without waiting for the disk.
*/
DestinationReplacement replaceDestination (const juce::File& copy, const juce::File& destination);
