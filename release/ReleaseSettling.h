#pragma once

#include "release/CopyBeingWritten.h"
#include "release/PlannedCopy.h"

#include <vector>

/** How settleRelease() left a release's files. */
struct Settlement
{
    enum class Outcome
    {
        undone,
        finished,           // every copy was in place: they stay and the files they replace go
        settledBefore       // nothing was left to do: an earlier settling was interrupted before its journal went
    };

    Outcome outcome = Outcome::undone;
    juce::StringArray troubles;     // what could not be put in order, each a clause of a sentence; none when settled

    bool isSettled() const noexcept    { return troubles.isEmpty(); }
};

/** Puts in order the files of a release whose copies were on their way into their places, judged by
    what the disk holds against the plan, whichever step the save had reached and whichever renames a
    power cut kept: when every destination holds its copy, the files they replace are removed
    (finished); otherwise each destination gets back the file it held, or none, and the copies are
    removed (undone). Either way none of the plan's temporary and old names is left, and the folders
    are flushed. Files are told apart by their numbers where the file system keeps them, elsewhere by
    their names, sizes and links; a file at a planned name that is not the one the plan put there is
    never removed or replaced. What cannot be put in order (a folder that is not there, a name the
    system cannot look at, a rename it refuses) is left as it is and said in the troubles; the rest
    is done.
*/
Settlement settleRelease (const std::vector<PlannedCopy>& copies);

/** Puts in order the files of a release interrupted while its copies were written, before any of
    them took a destination's name, so that the destinations are as they were: each temporary file
    the save created that still has the number it was created with is removed. A file under such a
    name with another number was put there by someone else and stays. Troubles as settleRelease's;
    the outcome is undone.
*/
Settlement settleCopiesBeingWritten (const std::vector<CopyBeingWritten>& copies);
