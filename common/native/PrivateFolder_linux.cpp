#include "common/PrivateFolder.h"

#if JUCE_LINUX

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace juce;

namespace
{
    bool makeFolders (const File& folder)
    {
        if (folder.isDirectory())
            return true;

        const auto parent = folder.getParentDirectory();
        return parent != folder && makeFolders (parent)
                && (mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || errno == EEXIST);
    }

    /** The named folder inside parent, opened when it is a real folder of this user's that nobody
        else may add to, remove from or rename in; -1 otherwise. A link is never followed into.
    */
    int openUsersOwnFolder (int parent, const char* name)
    {
        const auto folder = openat (parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};

        if (folder >= 0 && fstat (folder, &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == geteuid()
             && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
            return folder;

        if (folder >= 0)
            close (folder);

        return -1;
    }
}

File makePrivateFolder (const File& base, const StringArray& names)
{
    if (! makeFolders (base))
        return {};

    // Each folder is opened inside the one before it, so that nothing can swap a link in between.
    auto folder = open (base.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto result = base;

    for (const auto& name : names)
    {
        if (folder < 0)
            return {};

        const auto child = mkdirat (folder, name.toRawUTF8(), 0700) == 0 || errno == EEXIST
                               ? openUsersOwnFolder (folder, name.toRawUTF8())
                               : -1;
        close (folder);
        folder = child;
        result = result.getChildFile (name);
    }

    if (folder < 0)
        return {};

    close (folder);
    return result;
}

bool createPrivateDirectory (const File& folder)
{
    return mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0;
}

#endif
