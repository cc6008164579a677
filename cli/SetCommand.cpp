/*
 * Runs set as one checked tagged copy, with a progress line for a single file, and maps the result
 * to an exit status.
 */
#include "cli/SetCommand.h"

#include "cli/CheckedTaggedCopy.h"

using namespace juce;

ExitStatus runSet (const String& code, const File& source, const File& destination,
                   bool force, std::ostream& err, bool errIsTerminal)
{
    const ScopedInterruptFlag interrupt;
    TerminalProgress progress (err, errIsTerminal);
    // Shown as file 0 of 1.
    progress.startFile (source.getFileName(), 0, 1);

    const auto result = writeCheckedTaggedCopy (code, source, destination, force, progress, interrupt);

    if (result.wasOk())
        return exitSuccess;

    err << result.getErrorMessage() << std::endl;
    // A failure while the flag is raised is reported as an interruption, status 130, rather than
    // as a plain failure.
    return interrupt.isRaised() ? exitInterrupted : exitFailure;
}
