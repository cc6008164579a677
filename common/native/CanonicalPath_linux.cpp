/*
 * On Linux, realpath gives the resolved absolute path of an existing file, or nothing when it
 * fails. The buffer it allocates is freed by the unique_ptr.
 */
#include "common/CanonicalPath.h"

#if JUCE_LINUX

#include <cstdlib>

using namespace juce;

std::optional<File> findExistingCanonicalFile (const File& file)
{
    const std::unique_ptr<char, decltype (&std::free)> path (realpath (file.getFullPathName().toRawUTF8(), nullptr), &std::free);

    if (path == nullptr)
        return {};

    return File (String::fromUTF8 (path.get()));
}

#endif
