/*
 * Runs batch --all-or-nothing in three steps. checkRows gathers one problem per row, and any
 * problem ends the run in reportFailure before anything is written. Otherwise ReleaseSave writes
 * the release, feeding TerminalProgress through a callback and stopping once the
 * ScopedInterruptFlag is raised. Its outcome then picks one of three endings: interrupted, failed
 * or written. Each ending prints one line per row and then the count.
 */
#include "cli/ReleaseBatch.h"

#include "cli/BatchLines.h"
#include "cli/CheckedTaggedCopy.h"
#include "cli/RecoverCommand.h"
#include "cli/ScopedInterruptFlag.h"
#include "cli/TerminalProgress.h"
#include "release/ReleaseChecks.h"
#include "release/ReleaseSave.h"

using namespace juce;

namespace
{
    StringArray checkRows (const std::vector<ReleaseRow>& rows, bool force)
    {
        // checkRelease gives one entry per row, indexed like rows. The later checks fill only
        // entries still empty, so each row keeps its first problem: release-wide, then
        // destination, then source.
        auto problems = checkRelease (rows);

        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (problems[(int) i].isEmpty())
                problems.set ((int) i, findDestinationProblem (rows[i].destination, force));

            if (problems[(int) i].isEmpty())
                problems.set ((int) i, findSourceProblem (rows[i].source));
        }

        return problems;
    }

    /** The lines of a release that was not saved: the rows that failed, and the others. */
    ExitStatus reportFailure (const std::vector<ReleaseRow>& rows, const StringArray& problems, std::ostream& out)
    {
        int failed = 0;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            const auto& problem = problems[(int) i];
            // For example, with three rows and only the second failing, the other two say "not
            // written" and the count is 0 written, 1 failed.
            printRowLine (out, rows[i], problem.isNotEmpty() ? "failed: " + problem : "not written: another row failed");
            failed += problem.isNotEmpty() ? 1 : 0;
        }

        printBatchCount (out, 0, failed);
        return exitFailure;
    }
}

ExitStatus runReleaseBatch (const std::vector<ReleaseRow>& rows, bool force,
                            std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    // Created before the settling and the checks, so a stop request from here on only raises the
    // flag.
    const ScopedInterruptFlag interrupt;

    // An interrupted save before this one is put in order first: its files are the ones this
    // one's checks judge.
    settleBeforeSaving (err);

    if (const auto problems = checkRows (rows, force);
        std::any_of (problems.begin(), problems.end(), [] (const String& problem) { return problem.isNotEmpty(); }))
        return reportFailure (rows, problems, out);

    TerminalProgress progress (err, errIsTerminal);
    // -1 matches no file index, so the first callback starts a file.
    int shownFile = -1;

    const auto showProgress = [&] (const ReleaseSave::Progress& p)
    {
        // startFile is called only when the file changes, so its delay timer restarts once per
        // file, not on every callback.
        if (p.fileIndex != shownFile)
        {
            shownFile = p.fileIndex;
            progress.startFile (rows[(size_t) p.fileIndex].source.getFileName(), p.fileIndex, p.fileCount);
        }

        // The bar shows the fraction of the whole release, not of the current file.
        progress.update (p.releaseFraction);
    };

    const auto outcome = ReleaseSave (rows).run (showProgress, [&interrupt] { return interrupt.isRaised(); });
    // Cleared before any result line is printed, so the progress line on err does not mix with out
    // on a shared terminal.
    progress.clear();

    if (outcome.stopped)
    {
        for (const auto& row : rows)
            printRowLine (out, row, "not written: interrupted");

        // After an interruption, nothing counts as written or failed.
        printBatchCount (out, 0, 0);
        err << "User abort!" << std::endl;
        return exitInterrupted;
    }

    if (! outcome.saved)
        return reportFailure (rows, outcome.rowErrors, out);

    for (const auto& row : rows)
        printRowLine (out, row, "written " + row.destination.getFullPathName());

    printBatchCount (out, (int) rows.size(), 0);
    return exitSuccess;
}
