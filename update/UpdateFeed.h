#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the update feed says about this product ("pelm"). */
struct UpdateFeed
{
    juce::String fileName;           // base name of the archive and of the installer inside it
    juce::String availableVersion;
    juce::String price;
    juce::String releaseNotes;
    juce::StringArray previousNotes; // each: the earlier version's id followed by its notes
    juce::String signature;          // base64 Ed25519 signature of the archive's bytes
};

/** Reads an update feed document. Gives nothing when the text is not an XML document whose
    root is "updates" (in any letter case): the feed was not found. Later "pelm" products override
    earlier ones, and their earlier-version notes accumulate.
*/
std::optional<UpdateFeed> parseUpdateFeed (const juce::String& text);
