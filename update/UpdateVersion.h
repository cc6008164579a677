#pragma once

#include <juce_core/juce_core.h>

/** Whether the signed version of an update is strictly newer than the running version, read part
    by part as integers (1.0.10.0 < 1.1.0.0 < 2.0.0.0), unlike the offer's concatenated digits: a
    signed old version must never be installed over a newer one.

    A version is one to four dot-separated parts of the digits 0-9, missing parts counting as 0. The
    running version may end in "beta" and whatever follows it; a beta is older than its release.
    A version that is anything else (an empty part, another character, a fifth part, a part over
    4294967295) is never newer, and nothing is newer than it.
*/
bool isNewerVersion (const juce::String& signedVersion, const juce::String& runningVersion);
