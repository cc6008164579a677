#include "wavwrite/DurableRename.h"

#if JUCE_WINDOWS

#include "common/SystemReason.h"

#include <windows.h>

using namespace juce;

namespace
{
    constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

    Result failureFromError (DWORD error)
    {
        return Result::fail (systemReasonForCode ((int) error));
    }

    Result flushPath (const File& path, DWORD flags)
    {
        const auto handle = CreateFileW (path.getFullPathName().toWideCharPointer(), GENERIC_WRITE, shareAll,
                                         nullptr, OPEN_EXISTING, flags, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
            return failureFromError (GetLastError());

        const auto flushed = FlushFileBuffers (handle) != 0;
        const auto error = GetLastError();
        CloseHandle (handle);
        return flushed ? Result::ok() : failureFromError (error);
    }

    /** Whether another program holds the file open without letting others delete or rename it,
        as players and audio workstations do: then no program may put another file in its place.
    */
    bool isHeldByAnotherProgram (const File& file)
    {
        const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), DELETE, shareAll,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
            return GetLastError() == ERROR_SHARING_VIOLATION;

        CloseHandle (handle);
        return false;
    }

    Result move (const File& file, const File& target, DWORD flags)
    {
        if (MoveFileExW (file.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(), flags))
            return Result::ok();

        const auto error = GetLastError();

        if ((error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)
             && (isHeldByAnotherProgram (target) || isHeldByAnotherProgram (file)))
            return Result::fail ("the file is in use by another program");

        return failureFromError (error);
    }
}

Result DurableRename::flushToDisk (const File& file)
{
    return flushPath (file, FILE_ATTRIBUTE_NORMAL);
}

Result DurableRename::flushFolder (const File& folder)
{
    // A folder opens only with backup semantics.
    return flushPath (folder, FILE_FLAG_BACKUP_SEMANTICS);
}

Result DurableRename::renameOver (const File& file, const File& target, bool durable)
{
    // Not ReplaceFile: it leaves a temporary file of its own in the folder when the target is in
    // use, and gives no write-through.
    return move (file, target, MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0));
}

Result DurableRename::renameNoReplace (const File& file, const File& target)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing name, in one step.
    return move (file, target, MOVEFILE_WRITE_THROUGH);
}

Result DurableRename::exchange (const File&, const File&)
{
    return Result::fail ("Windows cannot swap two files' names");
}

#endif
