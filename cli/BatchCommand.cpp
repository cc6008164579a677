/*
 * Runs the batch command. It checks the out folder, loads the manifest rows, and then either hands
 * them to the all-or-nothing release batch or writes them one at a time. Row by row, each row
 * prints one line and adds to a written or failed tally. The tally decides the exit status, and an
 * interrupt flag stops the loop between rows.
 */
#include "cli/BatchCommand.h"

#include "cli/BatchLines.h"
#include "cli/CheckedTaggedCopy.h"
#include "cli/ManifestRows.h"
#include "cli/ReleaseBatch.h"
#include "release/FileSet.h"

using namespace juce;

namespace
{
    ExitStatus runRowByRow (const std::vector<ReleaseRow>& rows, bool force,
                            std::ostream& out, std::ostream& err, bool errIsTerminal)
    {
        // The flag is scoped to the whole loop: Ctrl-C only raises it, and it is checked before
        // each row and passed into each copy.
        const ScopedInterruptFlag interrupt;
        TerminalProgress progress (err, errIsTerminal);
        // Destinations already claimed by earlier rows. A row is added before its copy runs, so
        // even a failed copy blocks a later row with the same destination.
        FileSet destinations;
        int written = 0, failed = 0;
        const auto total = (int) rows.size();

        for (const auto& row : rows)
        {
            if (interrupt.isRaised())
                break;

            auto result = Result::ok();

            // A row that was rejected while the manifest was read is reported, not written.
            if (row.problem.isNotEmpty())
            {
                result = Result::fail (row.problem);
            }
            else if (destinations.contains (row.destination))
            {
                result = Result::fail ("an earlier row already writes " + row.destination.getFullPathName() + ".");
            }
            else
            {
                destinations.add (row.destination);
                // Progress counts the rows already handled, including rows refused without a copy;
                // for example, the third of 10 rows starts as 2 of 10.
                progress.startFile (row.source.getFileName(), written + failed, total);
                result = writeCheckedTaggedCopy (row.code, row.source, row.destination, force, progress, interrupt);
            }

            printRowLine (out, row, result.wasOk() ? "written " + row.destination.getFullPathName()
                                                   : "failed: " + result.getErrorMessage());
            // Increments whichever tally the result selects.
            ++(result.wasOk() ? written : failed);
        }

        printBatchCount (out, written, failed);

        // An interrupt outranks row failures: the tally is still printed, and then the exit status
        // says interrupted.
        if (interrupt.isRaised())
        {
            err << "User abort!" << std::endl;
            return exitInterrupted;
        }

        return failed == 0 ? exitSuccess : exitFailure;
    }
}

ExitStatus runBatch (const File& manifestFile, const BatchOptions& options,
                     std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    // A default File means no out folder was given; only a folder that was given has to exist as a
    // directory.
    if (options.outFolder != File() && ! options.outFolder.isDirectory())
    {
        err << "corvana-cli: " << options.outFolder.getFullPathName() << " is not a folder" << std::endl;
        return exitFailure;
    }

    const auto rows = loadManifestRows (manifestFile, options.outFolder, options.allowOutside, err);

    // An empty optional means the manifest could not be turned into rows, so nothing is written.
    if (! rows.has_value())
        return exitFailure;

    return options.allOrNothing ? runReleaseBatch (*rows, options.force, out, err, errIsTerminal)
                                : runRowByRow (*rows, options.force, out, err, errIsTerminal);
}
