#include "release/ReleaseSave.h"

#include "release/CopyPlacement.h"
#include "release/HeldJournal.h"
#include "release/ReleaseJournal.h"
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

    // Every source is opened first, so that one that cannot be read fails the release before a
    // byte is written.
    std::vector<std::unique_ptr<TaggedCopyJob>> jobs;
    std::vector<CopyBeingWritten> written;
    std::unique_ptr<HeldJournal> journal;

    // The temporary files go first, then the journal that names them, unless one of them stays.
    const auto abandon = [&]
    {
        for (auto& job : jobs)
            job->abort();

        const auto isLeft = [] (const CopyBeingWritten& copy)
        {
            const auto found = FileIdentity::of (copy.temporary);
            return copy.hasTemporary() && found.isFile() && found.number == copy.number;
        };

        if (journal != nullptr && std::none_of (written.begin(), written.end(), isLeft))
            journal->remove();
    };

    const auto fail = [&] (size_t index, const String& error)
    {
        abandon();
        outcome.rowErrors.set ((int) index, error);
        outcome.error = error;
        return outcome;
    };

    // Once asked, the answer stays: a copy that ends on a stop fails like any other.
    bool stopAsked = false;
    const auto stop = [&] { return stopAsked = stopAsked || shouldStop(); };

    const auto stopped = [&]
    {
        abandon();
        outcome.stopped = true;
        outcome.error = "The release was not saved: the save was stopped.";
        return outcome;
    };

    FileSet destinations;
    uint64 releaseBytes = 0;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        jobs.push_back (std::make_unique<TaggedCopyJob> (rows[i].source, normaliseIsrc (rows[i].code)));

        if (const auto prepared = jobs.back()->prepare(); prepared.failed())
            return fail (i, prepared.getErrorMessage());

        releaseBytes += jobs.back()->getAudioByteCount();
        destinations.add (rows[i].destination);
        written.push_back ({ rows[i].destination, {}, 0 });
    }

    // The journal is there before the first temporary file, and names each one once it is ours, so
    // that a save interrupted while it writes them leaves nothing that its settling does not remove.
    auto journalWritten = Result::ok();
    journal = HeldJournal::create (ReleaseJournal::writeCopiesBeingWritten (written), journalWritten);

    if (journal == nullptr)
        return fail (0, journalWritten.getErrorMessage());

    const auto nameInJournal = [&] (size_t index, const File& temporary)
    {
        const auto identity = FileIdentity::of (temporary);

        if (! identity.isFile())
            return Result::fail ("Cannot look at " + temporary.getFullPathName()
                                 + (identity.reason.isEmpty() ? String() : ": " + identity.reason) + ".");

        written[index].temporary = temporary;
        written[index].number = identity.number;
        return journal->replace (ReleaseJournal::writeCopiesBeingWritten (written));
    };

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
        // The name a single save would take may be another row's destination, not yet written.
        auto result = job.createTemporaryFile (rows[i].destination, [&] (const File& name) { return destinations.contains (name); },
                                               [&, i] (const File& temporary) { return nameInJournal (i, temporary); });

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

    // From here on, the journal is placeCopies' to keep or to remove.
    if (const auto failure = placeCopies (copies, destinations, *journal))
    {
        outcome.rowErrors.set (failure->index, failure->error);
        outcome.error = failure->error;
        return outcome;
    }

    outcome.saved = true;
    return outcome;
}
