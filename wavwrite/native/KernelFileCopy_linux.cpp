#include "wavwrite/KernelFileCopy.h"

#if JUCE_LINUX

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace juce;

namespace
{
    constexpr int64 pageBytes = 4096;

    // Between offsets that differ within a page, copy_file_range goes through the kernel's own pipe
    // of 16 pages and writes each piece part way into a page; through a pipe this large the kernel
    // writes whole runs of pages again, as it does between aligned offsets.
    constexpr int pipeBytes = 1024 * 1024;

    // Different file systems, a file system without the call, or files it cannot take.
    bool isRefusal (int error)
    {
        return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
    }

    template <typename SystemCall>
    ssize_t retryingOnInterrupt (SystemCall&& call)
    {
        for (;;)
        {
            const auto result = call();

            if (result >= 0 || errno != EINTR)
                return result;
        }
    }
}

struct KernelFileCopy::OpenFiles
{
    OpenFiles (const File& source, const File& destination)
        : sourceHandle (::open (source.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC)),
          destinationHandle (::open (destination.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC))
    {
        // Without the room (a user over the system's limit for pipes), copy_file_range copies alone.
        if (::pipe2 (pipeHandles, O_CLOEXEC) == 0 && ::fcntl (pipeHandles[1], F_SETPIPE_SZ, pipeBytes) < pipeBytes)
            closePipe();
    }

    ~OpenFiles()
    {
        closePipe();

        for (const auto handle : { sourceHandle, destinationHandle })
            if (handle >= 0)
                ::close (handle);
    }

    bool hasPipe() const noexcept   { return pipeHandles[0] >= 0; }

    void closePipe()
    {
        for (auto& handle : pipeHandles)
        {
            if (handle >= 0)
                ::close (handle);

            handle = -1;
        }
    }

    Step spliceThroughPipe (int64 sourceOffset, int64 destinationOffset, int64 numBytes)
    {
        int64 numCopied = 0;

        while (numCopied < numBytes)
        {
            loff_t in = sourceOffset + numCopied;
            const auto numInPipe = retryingOnInterrupt ([&]
            {
                return ::splice (sourceHandle, &in, pipeHandles[1], nullptr, (size_t) jmin (numBytes - numCopied, (int64) pipeBytes), 0);
            });

            if (numInPipe == 0)
                break;

            // The pipe is empty: what was copied before has landed, and the next call reports the error.
            if (numInPipe < 0)
                return numCopied > 0 ? Step { Status::copied, numCopied }
                                     : Step { isRefusal (errno) ? Status::refused : Status::failed, 0 };

            for (int64 numDrained = 0; numDrained < numInPipe;)
            {
                loff_t out = destinationOffset + numCopied;
                const auto numWritten = retryingOnInterrupt ([&]
                {
                    return ::splice (pipeHandles[0], nullptr, destinationHandle, &out, (size_t) (numInPipe - numDrained), 0);
                });

                if (numWritten <= 0)
                {
                    // The bytes still in the pipe never reach the copy, and must not reach a later one.
                    const auto refused = numWritten < 0 && isRefusal (errno);
                    closePipe();
                    return refused ? Step { Status::refused, numCopied } : Step { Status::failed, 0 };
                }

                numDrained += numWritten;
                numCopied += numWritten;
            }
        }

        return { Status::copied, numCopied };
    }

    const int sourceHandle, destinationHandle;
    int pipeHandles[2] { -1, -1 };   // read end, write end

    JUCE_DECLARE_NON_COPYABLE (OpenFiles)
};

KernelFileCopy::KernelFileCopy (const File& source, FileOutputStream& destination)
    : files (std::make_unique<OpenFiles> (source, destination.getFile()))
{
}

KernelFileCopy::~KernelFileCopy() = default;

KernelFileCopy::Step KernelFileCopy::copy (int64 sourceOffset, int64 destinationOffset, int64 numBytes)
{
    if (files->sourceHandle < 0 || files->destinationHandle < 0)
        return { Status::refused, 0 };

    // Between offsets that differ within a page the pipe copies; copy_file_range is asked only to
    // copy nothing, so that the files it refuses (another file system) still go to the streams.
    const auto throughPipe = files->hasPipe() && (sourceOffset - destinationOffset) % pageBytes != 0;

    loff_t in = sourceOffset, out = destinationOffset;
    const auto numCopied = retryingOnInterrupt ([&]
    {
        return ::copy_file_range (files->sourceHandle, &in, files->destinationHandle, &out, throughPipe ? 0 : (size_t) numBytes, 0);
    });

    if (numCopied < 0)
        return { isRefusal (errno) ? Status::refused : Status::failed, 0 };

    if (throughPipe)
        return files->spliceThroughPipe (sourceOffset, destinationOffset, numBytes);

    return { Status::copied, (int64) numCopied };
}

#endif
