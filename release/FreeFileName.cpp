/*
 * Finds an unused name beside a file, for a copy that must not overwrite any file or reserved
 * destination.
 */
#include "release/FreeFileName.h"

using namespace juce;

File freeFileNameBeside (const File& file, const String& suffix, const FileSet& reserved)
{
    const auto folder = file.getParentDirectory();
    const auto stem = file.getFileNameWithoutExtension() + suffix;

    // The first candidate has no number. Example: Take.wav with Take_temp.wav existing gives
    // Take_temp_2.wav. The loop ends only on a free name.
    for (int number = 1;; ++number)
    {
        const auto candidate = folder.getChildFile (stem + (number > 1 ? "_" + String (number) : String())
                                                    + file.getFileExtension());

        if (! candidate.exists() && ! reserved.contains (candidate))
            return candidate;
    }
}
