#include "wavwrite/TemporaryFileCreation.h"

#include "wavwrite/ExclusiveFile.h"
#include "wavwrite/NumberedName.h"

using namespace juce;

TemporaryFileCreation createTemporaryFileBeside (const File& destination, const Array<File>& reserved)
{
    for (int number = 1;; ++number)
    {
        const auto candidate = numberedNameBeside (destination, "_temp", ".wav", number);

        if (reserved.contains (candidate))
            continue;

        const auto creation = ExclusiveFile::create (candidate);

        if (creation.outcome == ExclusiveFile::Outcome::created)
            return { candidate, true, {} };

        if (creation.outcome == ExclusiveFile::Outcome::failed)
            return { candidate, false, creation.reason };
    }
}
