/*
 * Writes a copy of a WAV file tagged with the typed code, for the command line. The code, the
 * source and the destination are each checked first, and the first problem is returned as the
 * failure. A TaggedCopyJob then prepares, creates a temporary file for the destination, copies
 * into it with progress and interrupt checks, and finishes by moving it into place.
 */
#include "cli/WriteTaggedCopy.h"

#include "cli/SourceErrorText.h"
#include "editor/IsrcCode.h"
#include "editor/WavFileOpening.h"
#include "wavwrite/TaggedCopyJob.h"

using namespace juce;

Result writeTaggedCopy (const String& typedCode,
                        const File& source,
                        const File& destination,
                        bool force,
                        TerminalProgress& progress,
                        const ScopedInterruptFlag& interrupt)
{
    const auto code = normaliseIsrc (typedCode);

    if (! isValidIsrc (code))
        return Result::fail (IsrcTexts::invalidFormat);

    if (WavFileOpening::open (source).outcome != WavFileOpening::Outcome::opened)
        return Result::fail (getSourceErrorText (source));

    if (destination.isDirectory())
        return Result::fail ("Cannot replace " + destination.getFullPathName() + ": it is a folder.");

    // An existing file is replaced only with force, while a folder was refused just above whatever
    // force says.
    if (destination.exists() && ! force)
        return Result::fail (destination.getFullPathName() + " exists; use --force to replace it.");

    TaggedCopyJob job (source, code);
    auto result = job.prepare();

    if (result.wasOk())
        result = job.createTemporaryFile (destination);

    if (result.wasOk())
        result = job.copy ([&progress] (double fraction) { progress.update (fraction); },
                           [&interrupt] { return interrupt.isRaised(); });

    // Runs after success, failure and interruption alike, before finish() and before any early
    // return.
    progress.clear();

    if (result.failed())
        return result;

    result = job.finish();

    // The window keeps a copy it could not move into place and says where; the command
    // line promises that no temporary file is left behind.
    if (result.failed() && job.getTemporaryFile().existsAsFile())
    {
        // The temporary file is gone by now, so the message names only the destination.
        job.getTemporaryFile().deleteFile();
        return Result::fail ("Cannot replace " + destination.getFullPathName() + ".");
    }

    return result;
}
