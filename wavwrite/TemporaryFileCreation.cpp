/*
 * Walks the numbered names in order and stops at the first name it creates, or at the first
 * failure that is not a taken name.
 */
#include "wavwrite/TemporaryFileCreation.h"

#include "wavwrite/ExclusiveFile.h"
#include "wavwrite/NumberedName.h"

using namespace juce;

TemporaryFileCreation createTemporaryFileBeside (const File& destination, const std::function<bool (const File&)>& isReserved)
{
    for (int number = 1;; ++number)
    {
        const auto candidate = numberedNameBeside (destination, "_temp", ".wav", number);

        // A reserved name is skipped without touching the disk, so nothing under that name is ever
        // opened.
        if (isReserved != nullptr && isReserved (candidate))
            continue;

        const auto creation = ExclusiveFile::create (candidate);

        if (creation.outcome == ExclusiveFile::Outcome::created)
            return { candidate, true, {} };

        // Any failure other than a taken name ends the search at once, reporting the name that
        // failed.
        if (creation.outcome == ExclusiveFile::Outcome::failed)
            return { candidate, false, creation.reason };
    }
}
