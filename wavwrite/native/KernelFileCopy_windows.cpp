/*
 * Copies a range of the source into the destination stream by reading the source past the system
 * cache into one aligned buffer, then writing each piece through the stream at its own offset.
 * Each read starts on the block boundary at or before the wanted offset and skips the lead bytes
 * before it. A missing source handle or buffer makes the copy refused; a failed read or write
 * returns failed with the bytes done so far.
 */
#include "wavwrite/KernelFileCopy.h"

#if JUCE_WINDOWS

#include "wavwrite/CopyLoop.h"

#include <windows.h>

using namespace juce;

namespace
{
    // Reads past the system's cache must start and end on sector boundaries, into a buffer that
    // starts on one; 4 KiB is a whole number of sectors on every disk.
    constexpr int64 blockSize = 4096;

    constexpr int64 roundUpToBlock (int64 size) { return (size + blockSize - 1) / blockSize * blockSize; }

    struct VirtualMemoryRelease
    {
        void operator() (void* memory) const    { VirtualFree (memory, 0, MEM_RELEASE); }
    };
}

struct KernelFileCopy::OpenFiles
{
    OpenFiles (const File& sourceFile, FileOutputStream& destinationStream)
        : source (CreateFileW (sourceFile.getFullPathName().toWideCharPointer(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)),
          destination (destinationStream),
          // A step's audio plus the part of a block before it; page-aligned, as VirtualAlloc's memory is.
          buffer (static_cast<char*> (VirtualAlloc (nullptr, (SIZE_T) bufferSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)))
    {
    }

    ~OpenFiles()
    {
        if (source != INVALID_HANDLE_VALUE)
            CloseHandle (source);
    }

    static constexpr int64 bufferSize = copyStepBytes + blockSize;

    const HANDLE source;
    // A reference to the caller's stream, so that stream must outlive this copy.
    FileOutputStream& destination;
    const std::unique_ptr<char, VirtualMemoryRelease> buffer;

    JUCE_DECLARE_NON_COPYABLE (OpenFiles)
};

KernelFileCopy::KernelFileCopy (const File& source, FileOutputStream& destination)
    : files (std::make_unique<OpenFiles> (source, destination))
{
}

KernelFileCopy::~KernelFileCopy() = default;

KernelFileCopy::Step KernelFileCopy::copy (int64 sourceOffset, int64 destinationOffset, int64 numBytes)
{
    if (files->source == INVALID_HANDLE_VALUE || files->buffer == nullptr)
        return { Status::refused, 0 };

    int64 done = 0;

    while (done < numBytes)
    {
        const auto from = sourceOffset + done;
        const auto lead = from % blockSize;
        // For example, sourceOffset 44 and numBytes 10000 give lead 44, a read at offset 0 of
        // roundUpToBlock (10044) = 12288 bytes, and the data from byte 44 of the buffer, when
        // 10000 bytes fit after the lead.
        const auto wanted = jmin (numBytes - done, OpenFiles::bufferSize - lead);

        OVERLAPPED at {};
        at.Offset = (DWORD) (from - lead);
        at.OffsetHigh = (DWORD) ((from - lead) >> 32);
        DWORD numRead = 0;

        if (! ReadFile (files->source, files->buffer.get(), (DWORD) roundUpToBlock (lead + wanted), &numRead, &at)
             && GetLastError() != ERROR_HANDLE_EOF)
            return { Status::failed, done };

        // The source ends within this step.
        const auto available = jmin (wanted, (int64) numRead - lead);

        // Zero or less means the source ended at or before the wanted offset, so nothing is left
        // to copy and what was done is still reported as copied.
        if (available <= 0)
            break;

        if (! (files->destination.setPosition (destinationOffset + done)
                && files->destination.write (files->buffer.get() + lead, (size_t) available)))
            return { Status::failed, done };

        done += available;

        // A short piece means the source ended inside this read, so the loop stops instead of
        // reading past the end.
        if (available < wanted)
            break;
    }

    return { Status::copied, done };
}

#endif
