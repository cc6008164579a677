#include "release/FileIdentity.h"

#if JUCE_LINUX

#include "common/SystemReason.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/vfs.h>

using namespace juce;

FileIdentity FileIdentity::of (const File& file)
{
    FileIdentity identity;
    struct stat info {};

    if (lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
    {
        if (errno != ENOENT)
        {
            identity.kind = Kind::unknown;
            identity.reason = lastSystemReason();
        }

        return identity;
    }

    identity.kind = S_ISREG (info.st_mode) ? Kind::file : Kind::other;
    identity.number = (uint64) info.st_ino;
    identity.size = (int64) info.st_size;
    return identity;
}

bool FileIdentity::lastsIn (const File& folder)
{
    // The file systems whose inode numbers are stored on disk (tmpfs keeps them for as long as it
    // keeps its files).
    constexpr unsigned long lasting[] = { 0xEF53 /* ext2, ext3, ext4 */, 0x58465342 /* XFS */, 0x9123683E /* btrfs */,
                                          0xF2F52010 /* F2FS */, 0x01021994 /* tmpfs */ };
    struct statfs info {};

    return statfs (folder.getFullPathName().toRawUTF8(), &info) == 0
            && std::find (std::begin (lasting), std::end (lasting), (unsigned long) info.f_type) != std::end (lasting);
}

#endif
