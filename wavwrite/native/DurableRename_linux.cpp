#include "wavwrite/DurableRename.h"

#if JUCE_LINUX

#include "common/SystemReason.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace juce;

namespace
{
    Result failureFromErrno()
    {
        return Result::fail (lastSystemReason());
    }

    /** Opens the path read-only and runs sync on it; fsync and fdatasync work on any descriptor. */
    Result syncPath (const File& path, int openFlags, int (*sync) (int))
    {
        const auto handle = ::open (path.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | openFlags);

        if (handle < 0)
            return failureFromErrno();

        auto result = Result::ok();

        while (sync (handle) != 0)
        {
            if (errno != EINTR)
            {
                result = failureFromErrno();
                break;
            }
        }

        ::close (handle);
        return result;
    }
}

Result DurableRename::flushToDisk (const File& file)
{
    // The file's times may stay in the cache; its size and blocks go with the data.
    return syncPath (file, 0, ::fdatasync);
}

Result DurableRename::renameOver (const File& file, const File& target, bool durable)
{
    if (::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return failureFromErrno();

    // The new name is on the disk once the folder is. Some file systems cannot sync a folder, and
    // the file is in its place either way, so a failure here fails nothing.
    if (durable)
        flushFolder (target.getParentDirectory());

    return Result::ok();
}

Result DurableRename::renameNoReplace (const File& file, const File& target)
{
    const auto* from = file.getFullPathName().toRawUTF8();
    const auto* to = target.getFullPathName().toRawUTF8();

    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return Result::ok();

    if (errno != EINVAL && errno != ENOSYS)
        return failureFromErrno();

    // The file system refuses the flag. link() refuses an existing name just as well; for a moment
    // the file then has both names, which a recovery tells apart by the file they lead to.
    if (::link (from, to) != 0)
        return errno == EEXIST ? failureFromErrno() : Result::fail ("the file system can rename only over an existing file");

    if (::unlink (from) != 0)
    {
        const auto failure = failureFromErrno();
        ::unlink (to);
        return failure;
    }

    return Result::ok();
}

Result DurableRename::exchange (const File& file, const File& other)
{
    if (::renameat2 (AT_FDCWD, file.getFullPathName().toRawUTF8(), AT_FDCWD, other.getFullPathName().toRawUTF8(),
                     RENAME_EXCHANGE) != 0)
        return failureFromErrno();

    return Result::ok();
}

Result DurableRename::flushFolder (const File& folder)
{
    return syncPath (folder, O_DIRECTORY, ::fsync);
}

#endif
