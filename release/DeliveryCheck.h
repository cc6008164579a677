#pragma once

#include "release/DeliveredFileCheck.h"
#include "release/ReleaseRow.h"

#include <functional>
#include <optional>
#include <vector>

/** The check of a delivery before it leaves: each file on its own (DeliveredFileCheck), no code
    carried by two files, and, against the rows of a manifest, that each row's copy is there with
    the row's code and its source's audio (findAudioDifference). Files that no row names and rows
    whose file is not there fail too.
*/
struct DeliveryCheck
{
    struct Entry
    {
        juce::String name;                  // the file's full path, or a CUE track's file name when no file was given for it
        DeliveredFileCheck check;
        std::optional<ReleaseRow> row;      // the manifest's row for the file
    };

    std::vector<Entry> entries;             // the files in the order given (each once), then the rows without a file
    bool stopped = false;                   // keepGoing said no: the entries are incomplete

    int countPassed() const;
    int countFailed() const;

    /** Without files, the files are the rows' destinations. A row without a destination (a CUE
        sheet's track) takes the given file with its source's name, as batch --out names the copies.
        Without expectedRows, no manifest is compared. keepGoing, when given, hears the fraction done
        before each file is read and stops the check when it returns false.
    */
    static DeliveryCheck run (const juce::Array<juce::File>& files, const std::optional<std::vector<ReleaseRow>>& expectedRows,
                              const std::function<bool (double fraction)>& keepGoing = {});
};
