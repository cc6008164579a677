#pragma once

#include "release/FileSet.h"
#include "release/HeldJournal.h"

#include <optional>
#include <vector>

/** A completed copy under its temporary name, and the destination whose name it is to take. */
struct PlacedCopy
{
    juce::File copy;
    juce::File destination;
};

/** How placeCopies() went: the copy that failed, by index, and why. */
struct CopyPlacementFailure
{
    int index = -1;
    juce::String error;
};

/** Puts completed copies in their destinations' places, all of them or none, so that even a crash or
    a power cut on the way leaves them all or none once the release is settled (settleRelease,
    settleInterruptedReleases).

    Every copy's bytes reach the disk first. Then the plan of every rename replaces the save's journal
    (HeldJournal, which named the copies while they were written), and only then do names change, copy by copy, none of them
    over an existing file: where the file system keeps file numbers and can swap two names (Linux),
    the copy and an existing destination swap theirs, so that the destination's name is never
    missing; elsewhere the destination is renamed aside under a free name first (another if that one
    is taken meanwhile, which the journal then says) and the copy takes its name. A destination that
    appears meanwhile, or a folder in its place, is never replaced. Once all are in place and the
    folders flushed, the files they replaced go, and then the journal; after a failure everything is
    undone and the copies are removed, and the journal goes unless a copy stays. Should that fail too,
    the journal stays for a later recovery. The reserved names are the destinations, which no old
    file may be set aside as.
*/
std::optional<CopyPlacementFailure> placeCopies (const std::vector<PlacedCopy>& copies, const FileSet& reserved,
                                                 HeldJournal& journal);
