/*
 * Checks a whole delivery. First each distinct file is checked on its own. With a manifest, each
 * row is then matched to an entry through EntryIndex, and each matched entry is compared with its
 * row. Rows without an entry are appended as failing entries. Last, findSharedCodes marks every
 * entry whose code another entry also carries. keepGoing is asked before each file's check and
 * each comparison. A stop returns the entries gathered so far.
 */
#include "release/DeliveryCheck.h"

#include "release/AudioComparison.h"
#include "release/FileSet.h"
#include "wavwrite/IsrcCode.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

using namespace juce;

namespace
{
    using Entry = DeliveryCheck::Entry;

    /** The row as a manifest's line; a row of the album window's table has none. */
    String describeLine (const ReleaseRow& row)
    {
        // A row with a line number of zero or less comes from the album window, not a manifest.
        return row.lineNumber > 0 ? "line " + String (row.lineNumber) + " of the manifest" : String ("the release");
    }

    /** The entries of the files given, found by hashing their paths and their names. */
    class EntryIndex
    {
    public:
        // These are indices into entries, so the vector must not grow while the index is in use;
        // run appends rows without a file only afterwards. emplace keeps the first: of two given
        // files with one name, the earlier is found.
        explicit EntryIndex (const std::vector<Entry>& entries)
        {
            for (size_t i = 0; i < entries.size(); ++i)
            {
                const auto& file = entries[i].check.file;
                byFile.emplace (FileSet::keyOf (file), i);
                byName.emplace (FileSet::nameKeyOf (file), file);
            }
        }

        /** The file a row names: its destination, or the first given file that carries its source's
            name, as batch --out names a CUE sheet's copies.
        */
        File findRowFile (const ReleaseRow& row) const
        {
            // A row with a destination uses it, even if that file was not given. A row with
            // neither destination nor source gets no file.
            if (row.destination != File() || row.source == File())
                return row.destination;

            const auto found = byName.find (FileSet::nameKeyOf (row.source));
            return found != byName.end() ? found->second : File();
        }

        std::optional<size_t> findEntry (const File& file) const
        {
            const auto found = byFile.find (FileSet::keyOf (file));
            return found != byFile.end() ? std::optional<size_t> (found->second) : std::nullopt;
        }

    private:
        std::unordered_map<String, size_t> byFile;
        std::unordered_map<String, File> byName;
    };

    void compareWithRow (Entry& entry)
    {
        const auto& row = *entry.row;
        auto& check = entry.check;

        // A row's own problem replaces both comparisons.
        if (row.problem.isNotEmpty())
        {
            check.failures.add (describeLine (row) + ": " + row.problem.trimCharactersAtEnd ("."));
            return;
        }

        // Compared only when the file holds a valid code; a file without one already fails in
        // DeliveredFileCheck.
        if (const auto expected = normaliseIsrc (row.code); check.code.isNotEmpty() && check.code != expected)
            check.failures.add ("carries " + check.code + ", " + describeLine (row) + " gives " + expected);

        // Audio is compared only for a row with a source and a file that opened as WAV.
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
            // Example: a file that exists but was not given reads "not among the files given"; an
            // absent one reads "missing".
            entry.check.failures.add ((rowFile.exists() ? "not among the files given; " : "missing; ") + describeLine (row) + " names it");
        }

        return entry;
    }

    /** The other files that carry a code, named up to a few: thousands of copies of one code
        would otherwise make a report of millions of names.
    */
    String nameOtherCarriers (const std::vector<Entry>& entries, const std::vector<size_t>& carriers, size_t self)
    {
        constexpr size_t maxNamed = 3;
        const auto others = carriers.size() - 1;
        // At most three names appear. Example: six carriers give five others; two are named, then
        // "and 3 other files". With three others, all three are named.
        const auto named = others <= maxNamed ? others : maxNamed - 1;
        StringArray names;

        for (const auto index : carriers)
            if (index != self && (size_t) names.size() < named)
                names.add (entries[index].name);

        if (named < others)
            return names.joinIntoString (", ") + " and " + String (others - named) + " other files";

        // carriers holds at least two, so names is not empty here. Two names give "A and B"; three
        // give "A, B and C".
        const auto last = names[names.size() - 1];
        names.remove (names.size() - 1);
        return names.isEmpty() ? last : names.joinIntoString (", ") + " and " + last;
    }

    void findSharedCodes (std::vector<Entry>& entries)
    {
        // Entries without a valid code, including rows without a file, are left out.
        std::unordered_map<String, std::vector<size_t>> carriersByCode;

        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].check.code.isNotEmpty())
                carriersByCode[entries[i].check.code].push_back (i);

        // Each carrier gets its own failure naming the others, so every copy of a shared code
        // fails.
        for (const auto& [code, carriers] : carriersByCode)
            if (carriers.size() > 1)
                for (const auto index : carriers)
                    entries[index].check.failures.add ("the code " + code + " is carried by "
                                                       + nameOtherCarriers (entries, carriers, index) + " too");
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
    // Rows without a destination add an empty File, which the loop below skips.
    auto files = givenFiles;

    if (files.isEmpty() && expectedRows.has_value())
        for (const auto& row : *expectedRows)
            files.add (row.destination);

    DeliveryCheck result;
    FileSet checked;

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
        // Empty names and duplicates, as FileSet judges them, are skipped before keepGoing is
        // asked, so they take no step.
        if (file == File() || ! checked.add (file))
            continue;

        if (stopHere())
            return result;

        result.entries.push_back ({ file.getFullPathName(), DeliveredFileCheck::check (file), {} });
    }

    if (expectedRows.has_value())
    {
        // Built over the checked files alone, before any row without a file is appended.
        const EntryIndex index (result.entries);
        std::vector<Entry> rowsWithoutFile;

        for (const auto& row : *expectedRows)
        {
            const auto rowFile = index.findRowFile (row);
            const auto entryIndex = rowFile != File() ? index.findEntry (rowFile) : std::nullopt;

            // When a second row names a file already taken, that file fails, and the first row
            // stays the one compared.
            if (! entryIndex.has_value())
                rowsWithoutFile.push_back (makeRowWithoutFile (row, rowFile));
            else if (auto& entry = result.entries[*entryIndex]; entry.row.has_value())
                entry.check.failures.add ("named by " + describeLine (entry.row.value()) + " and by " + describeLine (row));
            else
                entry.row = row;
        }

        // Comparisons start only after every row is matched, so each entry is compared with its
        // final row.
        for (auto& entry : result.entries)
        {
            if (stopHere())
                return result;

            if (entry.row.has_value())
                compareWithRow (entry);
            else
                entry.check.failures.add ("not in the manifest");
        }

        // Appended after the comparisons, so these entries are neither compared nor called "not in
        // the manifest".
        std::move (rowsWithoutFile.begin(), rowsWithoutFile.end(), std::back_inserter (result.entries));
    }

    // This runs with or without a manifest.
    findSharedCodes (result.entries);
    return result;
}
