/*
 * On Windows, the file or folder is opened without asking for access, and the system is asked for
 * the final path of that handle. The long-path prefix is then removed, so the result reads as an
 * ordinary path.
 */
#include "common/CanonicalPath.h"

#if JUCE_WINDOWS

#include <windows.h>

using namespace juce;

std::optional<File> findExistingCanonicalFile (const File& file)
{
    // No access asked for: only the handle's name is read. Folders open only with backup semantics.
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return {};

    const auto flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    HeapBlock<WCHAR> name;
    // The first call, with no buffer, returns the length needed including the terminator; the
    // second call fills the buffer.
    auto length = GetFinalPathNameByHandleW (handle, nullptr, 0, flags);

    if (length > 0)
    {
        name.calloc (length + 1);
        length = GetFinalPathNameByHandleW (handle, name, length + 1, flags);
    }

    CloseHandle (handle);

    if (length == 0)
        return {};

    // The system gives "\\?\C:\dir" or "\\?\UNC\server\share\dir".
    auto path = String (name.get());

    // \\?\UNC\server\share\dir becomes \\server\share\dir, and \\?\C:\dir becomes C:\dir.
    if (path.startsWith ("\\\\?\\UNC\\"))
        path = "\\\\" + path.substring (8);
    else if (path.startsWith ("\\\\?\\"))
        path = path.substring (4);

    return File (path);
}

#endif
