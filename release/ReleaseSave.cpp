#include "release/ReleaseSave.h"

#include "release/CopyPlacement.h"
#include "release/FreeFileName.h"
#include "wavwrite/IsrcCode.h"
#include "wavwrite/TaggedCopyJob.h"

using namespace juce;

ReleaseSave::ReleaseSave (std::vector<ReleaseRow> releaseRows)
    : rows (std::move (releaseRows))
{
}

ReleaseSave::Outcome ReleaseSave::run (const std::function<void (const Progress&)>& reportProgress,
                                       const std::function<bool()>& shouldStop)
{
    Outcome outcome;

    for (size_t i = 0; i < rows.size(); ++i)
        outcome.rowErrors.add ({});

    const auto fail = [&outcome] (size_t index, const String& error)
    {
        outcome.rowErrors.set ((int) index, error);
        outcome.error = error;
        return outcome;
    };

    // Once asked, the answer stays: a copy that ends on a stop fails like any other.
    bool stopAsked = false;
    const auto stop = [&] { return stopAsked = stopAsked || shouldStop(); };

    const auto stopped = [&outcome]
    {
        outcome.stopped = true;
        outcome.error = "The release was not saved: the save was stopped.";
        return outcome;
    };

    // Every source is opened first, so that one that cannot be read fails the release before a
    // byte is written; the jobs remove their temporary files when they go.
    std::vector<std::unique_ptr<TaggedCopyJob>> jobs;
    FileSet destinations;
    uint64 releaseBytes = 0;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        jobs.push_back (std::make_unique<TaggedCopyJob> (rows[i].source, normaliseIsrc (rows[i].code)));

        if (const auto prepared = jobs.back()->prepare(); prepared.failed())
            return fail (i, prepared.getErrorMessage());

        releaseBytes += jobs.back()->getAudioByteCount();
        destinations.add (rows[i].destination);
    }

    const auto fileCount = (int) rows.size();
    uint64 bytesDone = 0;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (stop())
            return stopped();

        auto& job = *jobs[i];
        const auto fileBytes = job.getAudioByteCount();
        const auto report = [&, i] (double fileFraction)
        {
            const auto fraction = releaseBytes > 0 ? ((double) bytesDone + fileFraction * (double) fileBytes) / (double) releaseBytes
                                                   : (double) i / (double) fileCount;
            reportProgress ({ (int) i, fileCount, fraction });
        };

        report (0.0);
        // A name of its own for every temporary file: the one a single save would take may be
        // another row's destination, or a file that is not ours to remove.
        auto result = job.createTemporaryFile (rows[i].destination, freeFileNameBeside (rows[i].destination, "_temp", destinations));

        if (result.wasOk())
            result = job.copy (report, stop);

        if (result.wasOk())
            result = job.completeCopy();

        if (result.failed())
            return stopAsked ? stopped() : fail (i, result.getErrorMessage());

        bytesDone += fileBytes;
    }

    if (fileCount > 0)
        reportProgress ({ fileCount - 1, fileCount, 1.0 });

    if (stop())
        return stopped();

    std::vector<PlacedCopy> copies;

    for (size_t i = 0; i < rows.size(); ++i)
        copies.push_back ({ jobs[i]->takeCompletedCopy(), rows[i].destination });

    if (const auto failure = placeCopies (copies, destinations))
        return fail ((size_t) failure->index, failure->error);

    outcome.saved = true;
    return outcome;
}
