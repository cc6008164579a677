#include "cli/CheckedTaggedCopy.h"

#include "cli/SourceErrorText.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/IsrcCode.h"
#include "wavwrite/WriteTaggedCopy.h"

using namespace juce;

Result writeCheckedTaggedCopy (const String& typedCode,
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

    if (destination.exists() && ! force)
        return Result::fail (destination.getFullPathName() + " exists; use --force to replace it.");

    const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::remove,
                                         [&progress] (double fraction) { progress.update (fraction); },
                                         [&interrupt] { return interrupt.isRaised(); });
    progress.clear();
    return result;
}
