#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** What became of one interrupted release, as a line to show. */
struct SettledRelease
{
    bool settled = false;       // false: its journal stays, and the message says what could not be done
    juce::String message;
};

/** Settles every release save of this user's that was interrupted (by a crash, a power cut, a kill):
    each journal in the user's folder that no running save holds (HeldJournal) is undone or finished
    (settleRelease) and then removed, unless something could not be put in order. With a folder,
    only the releases with a destination in it or below it. One entry per release, oldest first;
    none when there was nothing to settle. Temporary journals left by a crash while they were
    written go too.
*/
std::vector<SettledRelease> settleInterruptedReleases (const juce::File& folder = {});
