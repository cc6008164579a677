#include "cli/BatchCommand.h"

#include "cli/CheckedTaggedCopy.h"
#include "cli/CsvManifest.h"

using namespace juce;

ExitStatus runBatch (const File& manifestFile, bool force, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    const auto manifest = CsvManifest::load (manifestFile);

    if (manifest.problem.isNotEmpty())
    {
        err << "corvana-cli: " << manifest.problem << std::endl;
        return exitFailure;
    }

    const ScopedInterruptFlag interrupt;
    TerminalProgress progress (err, errIsTerminal);
    Array<File> destinations;
    int written = 0, failed = 0;
    const auto total = (int) manifest.rows.size();

    for (const auto& row : manifest.rows)
    {
        if (interrupt.isRaised())
            break;

        auto result = Result::ok();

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
            progress.startFile (row.source.getFileName(), written + failed, total);
            result = writeCheckedTaggedCopy (row.isrc, row.source, row.destination, force, progress, interrupt);
        }

        out << "line " << row.lineNumber << ": "
            << (result.wasOk() ? "written " + row.destination.getFullPathName() : "failed: " + result.getErrorMessage())
            << std::endl;

        ++(result.wasOk() ? written : failed);
    }

    out << written << " written, " << failed << " failed" << std::endl;

    if (interrupt.isRaised())
    {
        err << "User abort!" << std::endl;
        return exitInterrupted;
    }

    return failed == 0 ? exitSuccess : exitFailure;
}
