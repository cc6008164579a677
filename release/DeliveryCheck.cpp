#include "release/DeliveryCheck.h"

#include "release/AudioComparison.h"
#include "wavwrite/IsrcCode.h"

#include <algorithm>
#include <iterator>

using namespace juce;

namespace
{
    using Entry = DeliveryCheck::Entry;

    /** The row as a manifest's line; a row of the album window's table has none. */
    String describeLine (const ReleaseRow& row)
    {
        return row.lineNumber > 0 ? "line " + String (row.lineNumber) + " of the manifest" : String ("the release");
    }

    bool haveSameName (const File& a, const File& b)
    {
        return File::areFileNamesCaseSensitive() ? a.getFileName() == b.getFileName()
                                                 : a.getFileName().equalsIgnoreCase (b.getFileName());
    }

    /** The file a row names: its destination, or the given file that carries its source's name. */
    File findRowFile (const ReleaseRow& row, const Array<File>& files)
    {
        if (row.destination != File() || row.source == File())
            return row.destination;

        for (const auto& file : files)
            if (haveSameName (file, row.source))
                return file;

        return {};
    }

    void compareWithRow (Entry& entry)
    {
        const auto& row = *entry.row;
        auto& check = entry.check;

        if (row.problem.isNotEmpty())
        {
            check.failures.add (describeLine (row) + ": " + row.problem.trimCharactersAtEnd ("."));
            return;
        }

        if (const auto expected = normaliseIsrc (row.code); check.code.isNotEmpty() && check.code != expected)
            check.failures.add ("carries " + check.code + ", " + describeLine (row) + " gives " + expected);

        if (row.source != File() && check.codes.has_value())
            if (const auto difference = findAudioDifference (row.source, check.file); difference.isNotEmpty())
                check.failures.add (difference);
    }

    Entry makeRowWithoutFile (const ReleaseRow& row, const File& rowFile)
    {
        Entry entry;
        entry.row = row;

        if (row.problem.isNotEmpty())
        {
            // An unusable row of a CSV manifest names no file.
            entry.name = describeLine (row);
            entry.check.failures.add (describeLine (row) + ": " + row.problem.trimCharactersAtEnd ("."));
        }
        else if (rowFile == File())
        {
            entry.name = row.source.getFileName();
            entry.check.failures.add ("no file of that name given; " + describeLine (row) + " names it");
        }
        else
        {
            entry.name = rowFile.getFullPathName();
            entry.check.file = rowFile;
            entry.check.failures.add ((rowFile.exists() ? "not among the files given; " : "missing; ") + describeLine (row) + " names it");
        }

        return entry;
    }

    void findSharedCodes (std::vector<Entry>& entries)
    {
        for (auto& entry : entries)
            for (const auto& other : entries)
                if (&other != &entry && entry.check.code.isNotEmpty() && other.check.code == entry.check.code)
                    entry.check.failures.add ("the code " + entry.check.code + " is carried by " + other.name + " too");
    }
}

int DeliveryCheck::countPassed() const
{
    return (int) std::count_if (entries.begin(), entries.end(), [] (const Entry& e) { return e.check.passed(); });
}

int DeliveryCheck::countFailed() const
{
    return (int) entries.size() - countPassed();
}

DeliveryCheck DeliveryCheck::run (const Array<File>& givenFiles, const std::optional<std::vector<ReleaseRow>>& expectedRows,
                                  const std::function<bool (double)>& keepGoing)
{
    auto files = givenFiles;

    if (files.isEmpty() && expectedRows.has_value())
        for (const auto& row : *expectedRows)
            files.add (row.destination);

    DeliveryCheck result;
    Array<File> checked;

    // Reading each file's chunks, then reading its audio against its source's: two steps a file.
    const auto steps = (double) files.size() * (expectedRows.has_value() ? 2 : 1);
    int step = 0;
    const auto stopHere = [&]
    {
        result.stopped = keepGoing != nullptr && ! keepGoing (steps > 0 ? step++ / steps : 1.0);
        return result.stopped;
    };

    for (const auto& file : files)
    {
        if (file == File() || checked.contains (file))
            continue;

        if (stopHere())
            return result;

        checked.add (file);
        result.entries.push_back ({ file.getFullPathName(), DeliveredFileCheck::check (file), {} });
    }

    if (expectedRows.has_value())
    {
        std::vector<Entry> rowsWithoutFile;

        for (const auto& row : *expectedRows)
        {
            const auto rowFile = findRowFile (row, checked);
            const auto index = checked.indexOf (rowFile);

            if (rowFile == File() || index < 0)
                rowsWithoutFile.push_back (makeRowWithoutFile (row, rowFile));
            else if (auto& entry = result.entries[(size_t) index]; entry.row.has_value())
                entry.check.failures.add ("named by " + describeLine (entry.row.value()) + " and by " + describeLine (row));
            else
                entry.row = row;
        }

        for (auto& entry : result.entries)
        {
            if (stopHere())
                return result;

            if (entry.row.has_value())
                compareWithRow (entry);
            else
                entry.check.failures.add ("not in the manifest");
        }

        std::move (rowsWithoutFile.begin(), rowsWithoutFile.end(), std::back_inserter (result.entries));
    }

    findSharedCodes (result.entries);
    return result;
}
