/*
 * Elsewhere, the folders are made with default permissions, and the only check is that the last
 * one is not a symbolic link.
 */
#include "common/PrivateFolder.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

File makePrivateFolder (const File& base, const StringArray& names)
{
    auto folder = base;

    for (const auto& name : names)
        folder = folder.getChildFile (name);

    return folder.createDirectory().wasOk() && ! folder.isSymbolicLink() ? folder : File();
}

bool createPrivateDirectory (const File& folder)
{
    return ! folder.exists() && folder.createDirectory().wasOk();
}

#endif
