#pragma once

#include "update/UpdateFeed.h"

/** Versions as four dot-separated parts: missing parts become ".0", parts after the fourth are cut. */
juce::String normaliseVersion (const juce::String& version);

/** The parts of a normalised version read as one decimal number (1.0.4.0 reads as 1040). */
juce::int64 readVersionNumber (const juce::String& normalisedVersion);

/** "This is a free update." or the paid text with the price as the feed wrote it. */
juce::String makePriceText (const juce::String& price);

/** The release notes, the earlier versions' notes under their ids, and every "- " item on a line of its own. */
juce::String makeReleaseNotesText (const juce::String& releaseNotes, const juce::StringArray& previousNotes);

/** The outcome of comparing the feed with the running version. */
struct UpdateOffer
{
    bool offered = false;
    juce::String message;    // the text shown in the update dialog
};

/** Offers the feed's version when it is newer than the running one, or equal while this is a beta. */
UpdateOffer decideUpdateOffer (const UpdateFeed& feed, const juce::String& currentVersion);
