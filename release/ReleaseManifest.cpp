/*
 * Loads a release's rows from a CSV manifest or from a cue sheet, chosen by the file's cue
 * extension. For a cue sheet given a copy folder, each row with a source takes its destination
 * from CopyInFolder::find.
 */
#include "release/ReleaseManifest.h"

#include "release/CopyInFolder.h"
#include "release/CsvManifest.h"
#include "release/CueSheet.h"

using namespace juce;

bool ReleaseManifest::isCueSheet (const File& manifestFile)
{
    return manifestFile.hasFileExtension ("cue");
}

ReleaseManifest ReleaseManifest::load (const File& manifestFile, const File& cueCopyFolder)
{
    if (! isCueSheet (manifestFile))
    {
        auto manifest = CsvManifest::load (manifestFile);
        return { std::move (manifest.rows), manifest.problem, {} };
    }

    auto sheet = CueSheet::load (manifestFile);

    if (cueCopyFolder != File())
    {
        for (auto& row : sheet.rows)
        {
            if (row.source == File())
                continue;

            const auto copy = CopyInFolder::find (cueCopyFolder, row.source);
            row.destination = copy.file;

            // A row's own problem wins, and the copy's problem fills it only when the row had
            // none.
            if (row.problem.isEmpty())
                row.problem = copy.problem;
        }
    }

    return { std::move (sheet.rows), sheet.problem, sheet.outsideFiles };
}
