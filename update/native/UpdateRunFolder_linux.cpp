#include "update/UpdateRunFolder.h"

#if JUCE_LINUX

#include "common/ApplicationInfo.h"
#include "common/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <cstring>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace juce;

namespace
{
    // A link is never followed into: opening one this way fails.
    constexpr int openFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

    class Descriptor
    {
    public:
        explicit Descriptor (int descriptorToOwn) noexcept   : fd (descriptorToOwn) {}
        Descriptor (Descriptor&& other) noexcept              : fd (std::exchange (other.fd, -1)) {}
        ~Descriptor()                                          { reset(); }

        Descriptor& operator= (Descriptor&& other) noexcept
        {
            reset();
            fd = std::exchange (other.fd, -1);
            return *this;
        }

        int get() const noexcept        { return fd; }
        bool isOpen() const noexcept    { return fd >= 0; }

    private:
        void reset() noexcept    { if (fd >= 0) close (std::exchange (fd, -1)); }

        int fd;

        JUCE_DECLARE_NON_COPYABLE (Descriptor)
    };

    bool isSameFile (const struct stat& a, const struct stat& b) noexcept
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    bool isUsersFolder (const struct stat& info) noexcept
    {
        return S_ISDIR (info.st_mode) && info.st_uid == geteuid();
    }

    // Nobody else may add, remove or rename what it holds.
    bool isUsersOwnFolder (const struct stat& info) noexcept
    {
        return isUsersFolder (info) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    }

    Descriptor openUsersOwnFolder (int parent, const char* name)
    {
        Descriptor folder (openat (parent, name, openFolderFlags));
        struct stat info {};

        if (folder.isOpen() && fstat (folder.get(), &info) == 0 && isUsersOwnFolder (info))
            return folder;

        return Descriptor (-1);
    }

    std::vector<std::string> readNames (const Descriptor& folder)
    {
        // The stream takes over a copy of the descriptor, which the caller keeps using.
        const auto copy = fcntl (folder.get(), F_DUPFD_CLOEXEC, 0);
        auto* const stream = copy >= 0 ? fdopendir (copy) : nullptr;

        if (stream == nullptr)
        {
            if (copy >= 0)
                close (copy);

            return {};
        }

        std::vector<std::string> names;

        while (const auto* entry = readdir (stream))
            if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
                names.emplace_back (entry->d_name);

        closedir (stream);
        return names;
    }

    /** Removes the entry of parent that fstatat saw as seen: a folder with everything in it,
        anything else (a link too) as itself. Stops at a folder that is no longer the one seen.
    */
    void removeEntry (const Descriptor& parent, const char* name, const struct stat& seen)
    {
        if (! S_ISDIR (seen.st_mode))
        {
            unlinkat (parent.get(), name, 0);
            return;
        }

        const Descriptor folder (openat (parent.get(), name, openFolderFlags));
        struct stat opened {};

        if (! folder.isOpen() || fstat (folder.get(), &opened) != 0 || ! isSameFile (opened, seen))
            return;

        for (const auto& child : readNames (folder))
        {
            struct stat info {};

            if (fstatat (folder.get(), child.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                removeEntry (folder, child.c_str(), info);
        }

        unlinkat (parent.get(), name, AT_REMOVEDIR);
    }

    Time getModificationTime (const struct stat& info)
    {
        return Time ((int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000);
    }
}

File UpdateRunFolder::createPrivateFolder (const File& parent)
{
    // mkdtemp picks a name nobody can guess and creates the folder with mode 0700 in one step.
    std::string pattern (parent.getChildFile (namePrefix + String ("XXXXXX")).getFullPathName().toRawUTF8());

    if (mkdtemp (pattern.data()) == nullptr)
        return {};

    return File (pattern);
}

void UpdateRunFolder::removeFolder (const File& folder)
{
    const Descriptor parent (open (folder.getParentDirectory().getFullPathName().toRawUTF8(), openFolderFlags));
    const auto name = folder.getFileName();
    struct stat info {};

    if (parent.isOpen() && fstatat (parent.get(), name.toRawUTF8(), &info, AT_SYMLINK_NOFOLLOW) == 0
         && isUsersFolder (info))
        removeEntry (parent, name.toRawUTF8(), info);
}

void UpdateRunFolder::removeFoldersChangedBefore (const File& parentFolder, Time time)
{
    // In a folder that somebody else may change, they could swap an entry for a link between its
    // check and its removal.
    const auto parent = openUsersOwnFolder (AT_FDCWD, parentFolder.getFullPathName().toRawUTF8());

    if (! parent.isOpen())
        return;

    for (const auto& name : readNames (parent))
    {
        struct stat info {};

        if (name.rfind (namePrefix, 0) == 0
             && fstatat (parent.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
             && isUsersFolder (info)
             && (info.st_mode & 07777) == 0700
             && getModificationTime (info) < time)
            removeEntry (parent, name.c_str(), info);
    }
}

File UpdateRunFolder::makeUserParent (const File& base)
{
    return makePrivateFolder (base, { ApplicationInfo::name, "updates" });
}

File UpdateRunFolder::getUserBase()
{
    // As the XDG base directory rules say, a relative path there is ignored.
    const auto cacheHome = SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});

    if (File::isAbsolutePath (cacheHome))
        return File (cacheHome);

    return File::getSpecialLocation (File::userHomeDirectory).getChildFile (".cache");
}

#endif
