#include "release/FreeFileName.h"

#include "wavwrite/NumberedName.h"

using namespace juce;

File freeFileNameBeside (const File& file, const String& suffix, const FileSet& reserved)
{
    for (int number = 1;; ++number)
    {
        const auto candidate = numberedNameBeside (file, suffix, file.getFileExtension(), number);

        if (! candidate.exists() && ! reserved.contains (candidate))
            return candidate;
    }
}
