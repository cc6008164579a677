#include "common/CanonicalPath.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

std::optional<File> findExistingCanonicalFile (const File& file)
{
    // Only the last link is followed here, not links among the folders above it.
    if (! file.exists())
        return {};

    return file.getLinkedTarget();
}

#endif
