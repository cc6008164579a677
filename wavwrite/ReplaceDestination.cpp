#include "wavwrite/ReplaceDestination.h"

#include "wavwrite/DurableRename.h"

using namespace juce;

DestinationReplacement replaceDestination (const File& copy, const File& destination)
{
    using Outcome = DestinationReplacement::Outcome;

    if (! copy.existsAsFile() || destination.isDirectory())
        return { Outcome::notReplaced, {} };

    // Without the flush, a file system that writes the copy out later than the rename (XFS, NTFS)
    // can lose the old file and the new one's bytes together in a power cut.
    const auto hasOldFile = destination.exists();

    if (hasOldFile)
        if (const auto flushed = DurableRename::flushToDisk (copy); flushed.failed())
            return { Outcome::copyNotWritten, flushed.getErrorMessage() };

    if (const auto renamed = DurableRename::renameOver (copy, destination, hasOldFile); renamed.failed())
        return { Outcome::notReplaced, renamed.getErrorMessage() };

    return { Outcome::replaced, {} };
}
