#pragma once

#include "release/ReleaseRow.h"

#include <functional>
#include <vector>

/** Saves a whole release, all or nothing: every copy is written under a temporary name beside its destination;
    only when all are complete do they take their destinations' names (placeCopies). A failure or a stop at any
    point removes every temporary and leaves every destination as it was. The save's journal is written before
    the first temporary file is created and names each one once it is created, and then the plan of the
    renames: a crash, a power cut or a kill while the copies are written or take their names leaves it, by
    which settleInterruptedReleases removes the temporary files or puts all copies back or all in place. Rows
    must have passed checkRelease.
*/
class ReleaseSave
{
public:
    struct Progress { int fileIndex = 0; int fileCount = 0; double releaseFraction = 0.0; };  // fileIndex from 0
    struct Outcome
    {
        bool saved = false;               // every destination now holds its copy
        bool stopped = false;             // shouldStop() answered true before the copies took their names
        juce::StringArray rowErrors;      // same size as rows; why a row failed, or empty
        juce::String error;               // the first failure, as a sentence to show, or empty
    };

    explicit ReleaseSave (std::vector<ReleaseRow> rows);

    /** May run on any thread; both callbacks are called on that thread. */
    Outcome run (const std::function<void (const Progress&)>& reportProgress, const std::function<bool()>& shouldStop);

private:
    const std::vector<ReleaseRow> rows;
};
