/*
 * Creates the file with CREATE_NEW, which refuses any existing name in one step, and sorts the
 * failures into a taken name, which lets the caller try another, and any other failure, which
 * carries the system's reason.
 */
#include "wavwrite/ExclusiveFile.h"

#if JUCE_WINDOWS

#include "common/SystemReason.h"

#include <windows.h>

using namespace juce;

ExclusiveFile::Creation ExclusiveFile::create (const File& file)
{
    const auto path = file.getFullPathName();
    const auto handle = CreateFileW (path.toWideCharPointer(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle != INVALID_HANDLE_VALUE)
    {
        CloseHandle (handle);
        return { Outcome::created, {} };
    }

    const auto error = GetLastError();

    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return { Outcome::nameTaken, {} };

    // A folder of that name, or a file that is being deleted, is refused as access denied.
    if (error == ERROR_ACCESS_DENIED && GetFileAttributesW (path.toWideCharPointer()) != INVALID_FILE_ATTRIBUTES)
        return { Outcome::nameTaken, {} };

    // Puts back the creation's error, which the GetFileAttributesW call may have replaced, before
    // the reason is taken.
    SetLastError (error);
    return { Outcome::failed, lastSystemReason() };
}

#endif
