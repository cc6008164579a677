#include "release/ReleaseChecks.h"

#include "common/CanonicalPath.h"
#include "release/FileSet.h"
#include "wavwrite/IsrcCode.h"

#include <array>
#include <limits>
#include <optional>
#include <unordered_map>

using namespace juce;

namespace
{
    /** "line 4", or "row 4" for rows that come from no document. */
    String describe (const ReleaseRow& row, size_t index)
    {
        return row.lineNumber > 0 ? "line " + String (row.lineNumber) : "row " + String (index + 1);
    }

    /** The first two rows with each key: enough to name, for any row, the first other row with its key. */
    class FirstRowsByKey
    {
    public:
        void add (const String& key, size_t index)
        {
            auto& rows = firstRows.try_emplace (key, std::array<size_t, 2> { none, none }).first->second;

            if (rows[0] == none)
                rows[0] = index;
            else if (rows[1] == none)
                rows[1] = index;
        }

        std::optional<size_t> findOther (const String& key, size_t index) const
        {
            const auto found = firstRows.find (key);

            if (found == firstRows.end())
                return {};

            for (const auto row : found->second)
                if (row != none && row != index)
                    return row;

            return {};
        }

    private:
        static constexpr auto none = std::numeric_limits<size_t>::max();
        std::unordered_map<String, std::array<size_t, 2>> firstRows;
    };

    /** Every row's codes and destinations, found by hashing: a release of thousands of rows takes
        no longer per row than one of ten.
    */
    struct ReleaseIndex
    {
        FirstRowsByKey codes, destinations;

        explicit ReleaseIndex (const std::vector<ReleaseRow>& rows)
        {
            for (size_t i = 0; i < rows.size(); ++i)
            {
                if (rows[i].problem.isNotEmpty())
                    continue;

                codes.add (normaliseIsrc (rows[i].code), i);
                destinations.add (FileSet::keyOf (rows[i].destination), i);
            }
        }
    };

    /** Why this row clashes with another one, or empty: the first other row that carries its code or
        writes its destination.
    */
    String findClash (const std::vector<ReleaseRow>& rows, size_t index, const String& code, const ReleaseIndex& release)
    {
        const auto& row = rows[index];
        const auto byCode = release.codes.findOther (code, index);
        // Keyed as File's comparison goes: without case where the file system is (Windows).
        const auto byDestination = release.destinations.findOther (FileSet::keyOf (row.destination), index);

        if (byCode.has_value() && (! byDestination.has_value() || *byCode <= *byDestination))
            return "the code " + code + " is given to " + describe (rows[*byCode], *byCode) + " too";

        if (byDestination.has_value())
            return describe (rows[*byDestination], *byDestination) + " writes " + row.destination.getFullPathName() + " too";

        return {};
    }

    String findProblem (const std::vector<ReleaseRow>& rows, size_t index, const ReleaseIndex& release)
    {
        const auto& row = rows[index];

        if (row.problem.isNotEmpty())
            return row.problem;

        const auto code = normaliseIsrc (row.code);

        if (! isValidIsrc (code))
            return IsrcTexts::invalidFormat;

        if (row.destination == File())
            return "no destination is chosen";

        if (row.destination == row.source)
            return "the copy would replace its own source, " + row.source.getFullPathName();

        return findClash (rows, index, code, release);
    }
}

StringArray checkRelease (const std::vector<ReleaseRow>& rows)
{
    const ReleaseIndex release (rows);
    StringArray problems;

    for (size_t i = 0; i < rows.size(); ++i)
        problems.add (findProblem (rows, i, release));

    return problems;
}

Array<File> existingDestinations (const std::vector<ReleaseRow>& rows)
{
    Array<File> existing;
    FileSet listed;

    for (const auto& row : rows)
        if (row.destination != File() && listed.add (row.destination) && row.destination.exists())
            existing.add (row.destination);

    return existing;
}

StringArray destinationsOutside (const std::vector<ReleaseRow>& rows, const File& folder)
{
    StringArray outside;

    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].destination != File() && ! liesInsideFolder (rows[i].destination, folder))
            outside.add (describe (rows[i], i) + ": " + rows[i].destination.getFullPathName());

    return outside;
}
