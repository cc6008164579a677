#include "release/ReleaseChecks.h"

#include "common/CanonicalPath.h"
#include "wavwrite/IsrcCode.h"

using namespace juce;

namespace
{
    /** "line 4", or "row 4" for rows that come from no document. */
    String describe (const ReleaseRow& row, size_t index)
    {
        return row.lineNumber > 0 ? "line " + String (row.lineNumber) : "row " + String (index + 1);
    }

    /** Why this row clashes with another one, or empty. */
    String findClash (const std::vector<ReleaseRow>& rows, size_t index)
    {
        const auto& row = rows[index];
        const auto code = normaliseIsrc (row.code);

        for (size_t other = 0; other < rows.size(); ++other)
        {
            if (other == index || rows[other].problem.isNotEmpty())
                continue;

            if (normaliseIsrc (rows[other].code) == code)
                return "the code " + code + " is given to " + describe (rows[other], other) + " too";

            // File's comparison is without case where the file system is (Windows).
            if (rows[other].destination == row.destination)
                return describe (rows[other], other) + " writes " + row.destination.getFullPathName() + " too";
        }

        return {};
    }

    String findProblem (const std::vector<ReleaseRow>& rows, size_t index)
    {
        const auto& row = rows[index];

        if (row.problem.isNotEmpty())
            return row.problem;

        if (! isValidIsrc (normaliseIsrc (row.code)))
            return IsrcTexts::invalidFormat;

        if (row.destination == File())
            return "no destination is chosen";

        if (row.destination == row.source)
            return "the copy would replace its own source, " + row.source.getFullPathName();

        return findClash (rows, index);
    }
}

StringArray checkRelease (const std::vector<ReleaseRow>& rows)
{
    StringArray problems;

    for (size_t i = 0; i < rows.size(); ++i)
        problems.add (findProblem (rows, i));

    return problems;
}

Array<File> existingDestinations (const std::vector<ReleaseRow>& rows)
{
    Array<File> existing;

    for (const auto& row : rows)
        if (row.destination != File() && row.destination.exists())
            existing.addIfNotAlreadyThere (row.destination);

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
