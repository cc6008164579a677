/*
 * Writes, holds, reads and removes the release's journal on Windows, where the hold is an open
 * handle that shares nothing but deletion. createHeld makes the file anew and flushes it to disk.
 * tryToHold opens an existing one, which fails while another handle holds it. readHeld reads it
 * whole from its start, and removeHeld marks it for deletion so that it goes when the handle
 * closes.
 */
#include "release/HeldJournal.h"

#if JUCE_WINDOWS

#include "common/SystemReason.h"

#include <windows.h>

using namespace juce;

/** An open handle that lets other handles do nothing but rename or delete the file: any other
    process's attempt to open it fails with a sharing violation while it is open.
*/
struct HeldJournal::Hold
{
    explicit Hold (HANDLE handleToOwn) noexcept   : handle (handleToOwn) {}
    ~Hold()                                        { CloseHandle (handle); }

    const HANDLE handle;

    JUCE_DECLARE_NON_COPYABLE (Hold)
};

void HeldJournal::LetGo::operator() (Hold* hold) const noexcept
{
    delete hold;
}

namespace
{
    Result failureFromError (DWORD error)
    {
        return Result::fail (systemReasonForCode ((int) error));
    }

    // Sharing only FILE_SHARE_DELETE makes anyone else's open for reading or writing fail while
    // this handle lasts. The reparse flag opens a link as itself rather than as its target.
    HANDLE openHeld (const File& file, DWORD access, DWORD disposition)
    {
        return CreateFileW (file.getFullPathName().toWideCharPointer(), access, FILE_SHARE_DELETE, nullptr,
                            disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }

    // Needs DELETE access on the handle; the file is removed once every handle on it is closed.
    bool markForDeletion (HANDLE handle)
    {
        FILE_DISPOSITION_INFO disposition {};
        disposition.DeleteFile = TRUE;
        return SetFileInformationByHandle (handle, FileDispositionInfo, &disposition, sizeof (disposition)) != 0;
    }
}

File HeldJournal::getUserBase()
{
    // Unlike the temporary folder, which TEMP may set to one that others share, it is the user's own.
    return File::getSpecialLocation (File::windowsLocalAppData);
}

HeldJournal::HoldPointer HeldJournal::createHeld (const File& file, const MemoryBlock& text, Result& result)
{
    const auto fail = [&result, &file] (DWORD error)
    {
        result = Result::fail ("Cannot write the release's journal " + file.getFullPathName() + ": "
                               + failureFromError (error).getErrorMessage() + ".");
        return nullptr;
    };

    // CREATE_NEW fails if the name already exists, so two creators never share one journal. DELETE
    // access lets a failed write be undone through this same handle.
    const auto handle = openHeld (file, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW);

    if (handle == INVALID_HANDLE_VALUE)
        return fail (GetLastError());

    auto hold = HoldPointer (new Hold (handle));
    DWORD written = 0;

    if (! WriteFile (handle, text.getData(), (DWORD) text.getSize(), &written, nullptr) || written != text.getSize()
         || ! FlushFileBuffers (handle))
    {
        const auto error = GetLastError();
        // The half-written file goes as the hold's handle closes on return.
        markForDeletion (handle);
        return fail (error);
    }

    result = Result::ok();
    return hold;
}

HeldJournal::HoldPointer HeldJournal::tryToHold (const File& file)
{
    const auto handle = openHeld (file, GENERIC_READ | DELETE, OPEN_EXISTING);

    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;

    BY_HANDLE_FILE_INFORMATION info {};

    // A directory or a link under the journal's name is not taken for a journal.
    if (! GetFileInformationByHandle (handle, &info) || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
    {
        CloseHandle (handle);
        return nullptr;
    }

    return HoldPointer (new Hold (handle));
}

bool HeldJournal::readHeld (const Hold& hold, MemoryBlock& text)
{
    text.reset();
    char buffer[4096];
    OVERLAPPED position {};

    for (;;)
    {
        DWORD count = 0;

        if (! ReadFile (hold.handle, buffer, (DWORD) sizeof (buffer), &count, &position))
            return GetLastError() == ERROR_HANDLE_EOF;

        if (count == 0)
            return true;

        text.append (buffer, count);
        // The next read starts at this read's offset plus the bytes just read, split back into the
        // two 32-bit halves that OVERLAPPED holds.
        const auto offset = (((uint64) position.OffsetHigh << 32) | position.Offset) + count;
        position.Offset = (DWORD) offset;
        position.OffsetHigh = (DWORD) (offset >> 32);
    }
}

Result HeldJournal::removeHeld (const File&, HoldPointer hold)
{
    // Deleted as the handle closes: nobody can open it in between.
    if (! markForDeletion (hold->handle))
        return failureFromError (GetLastError());

    hold.reset();
    return Result::ok();
}

#endif
