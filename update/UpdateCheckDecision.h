#pragma once

#include <juce_core/juce_core.h>

/** Whether start-up runs the update check, from the stored "checkupdates" and "lastchecked" texts. */
enum class UpdateCheckDecision
{
    runCheck,   ///< checks are on and the last feed read is more than a day old
    notDue,     ///< checks are on, but the feed was read within the last day
    checksOff   ///< checks are off: "lastchecked" is to be reset to "0"
};

/** Reads "lastchecked" as a signed 64-bit count of milliseconds the way C's strtoll does:
    leading white space, an optional sign, then decimal digits up to the first other character.
    Text without such digits gives 0; values beyond the 64-bit range are clamped.
*/
juce::int64 parseLastCheckedMillis (const juce::String& text);

UpdateCheckDecision decideUpdateCheck (const juce::String& checkUpdates,
                                       const juce::String& lastChecked,
                                       juce::int64 nowMillis);
