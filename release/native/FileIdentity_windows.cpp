/*
 * Reads a path's kind, file index and size on Windows through a handle opened for attributes only,
 * and tells whether a folder's volume keeps those indexes. A path that does not exist leaves the
 * identity at its defaults. Any other failure marks it unknown, with the system's error number as
 * its reason.
 */
#include "release/FileIdentity.h"

#if JUCE_WINDOWS

#include "common/SystemReason.h"

#include <windows.h>

using namespace juce;

FileIdentity FileIdentity::of (const File& file)
{
    FileIdentity identity;

    // No access beyond the attributes, and a link opened as itself.
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();

        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        {
            identity.kind = Kind::unknown;
            identity.reason = "the system's error " + String ((int) error);
        }

        return identity;
    }

    BY_HANDLE_FILE_INFORMATION info {};
    const auto known = GetFileInformationByHandle (handle, &info) != 0;
    // Read before CloseHandle, which may set the last error itself and would hide the failure of
    // GetFileInformationByHandle.
    const auto error = GetLastError();
    CloseHandle (handle);

    if (! known)
    {
        identity.kind = Kind::unknown;
        identity.reason = "the system's error " + String ((int) error);
        return identity;
    }

    // A directory or a reparse point, such as a link opened as itself, counts as other rather than
    // as a file.
    const auto isPlain = (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    identity.kind = isPlain ? Kind::file : Kind::other;
    // The 64-bit index joins the two halves: a high part of 1 and a low part of 2 give
    // 0x100000002. The size is built the same way.
    identity.number = ((uint64) info.nFileIndexHigh << 32) | info.nFileIndexLow;
    identity.size = (int64) (((uint64) info.nFileSizeHigh << 32) | info.nFileSizeLow);
    return identity;
}

bool FileIdentity::lastsIn (const File& folder)
{
    // NTFS stores each file's index; FAT and exFAT make it up from where the entry lies, which a
    // rename changes.
    WCHAR volume[MAX_PATH + 1] = {}, fileSystem[MAX_PATH + 1] = {};

    return GetVolumePathNameW (folder.getFullPathName().toWideCharPointer(), volume, (DWORD) numElementsInArray (volume))
            && GetVolumeInformationW (volume, nullptr, 0, nullptr, nullptr, nullptr, fileSystem, (DWORD) numElementsInArray (fileSystem))
            && String (fileSystem) == "NTFS";
}

#endif
