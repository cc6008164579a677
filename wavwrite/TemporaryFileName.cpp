/*
 * Uses the preferred _temp name beside the destination unless it is the source itself, and
 * otherwise a name JUCE finds free in the same folder.
 */
#include "wavwrite/TemporaryFileName.h"

using namespace juce;

File temporaryFileFor (const File& destination, const File& source)
{
    const auto stem = destination.getFileNameWithoutExtension() + "_temp";
    const auto folder = destination.getParentDirectory();
    const auto preferred = folder.getChildFile (stem + ".wav");

    if (preferred != source)
        return preferred;

    return folder.getNonexistentChildFile (stem, ".wav", false);
}
