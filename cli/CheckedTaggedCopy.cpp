/*
 * Checks a single command-line copy before writing it. The code is normalised and validated, the
 * source must open as a WAV file, and the destination must be neither a folder nor, unless forced,
 * an existing file. Only then is the tagged copy written, with progress sent to the terminal and
 * the interrupt flag polled. The progress line is cleared whatever the result.
 */
#include "cli/CheckedTaggedCopy.h"

#include "release/SourceErrorText.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/IsrcCode.h"
#include "wavwrite/WriteTaggedCopy.h"

using namespace juce;

String findSourceProblem (const File& source)
{
    // Any opening outcome other than opened is a problem; the message comes from the shared source
    // error text, not from the outcome.
    if (WavFileOpening::open (source).outcome != WavFileOpening::Outcome::opened)
        return getSourceErrorText (source);

    return {};
}

String findDestinationProblem (const File& destination, bool force)
{
    // This is checked before existence, so a folder is refused even with force.
    if (destination.isDirectory())
        return "Cannot replace " + destination.getFullPathName() + ": it is a folder.";

    if (destination.exists() && ! force)
        return destination.getFullPathName() + " exists; use --force to replace it.";

    return {};
}

Result writeCheckedTaggedCopy (const String& typedCode,
                               const File& source,
                               const File& destination,
                               bool force,
                               TerminalProgress& progress,
                               const ScopedInterruptFlag& interrupt)
{
    // The code is normalised before validation, so the check sees the same form that gets written.
    const auto code = normaliseIsrc (typedCode);

    if (! isValidIsrc (code))
        return Result::fail (IsrcTexts::invalidFormat);

    if (const auto problem = findSourceProblem (source); problem.isNotEmpty())
        return Result::fail (problem);

    if (const auto problem = findDestinationProblem (destination, force); problem.isNotEmpty())
        return Result::fail (problem);

    const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::remove,
                                         [&progress] (double fraction) { progress.update (fraction); },
                                         [&interrupt] { return interrupt.isRaised(); });
    // Cleared after success and failure alike, so the caller's next line starts on a clean
    // terminal line.
    progress.clear();
    return result;
}
