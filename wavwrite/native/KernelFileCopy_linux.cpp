#include "wavwrite/KernelFileCopy.h"

#if JUCE_LINUX

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace juce;

struct KernelFileCopy::OpenFiles
{
    OpenFiles (const File& source, const File& destination)
        : sourceHandle (::open (source.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC)),
          destinationHandle (::open (destination.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC))
    {
    }

    ~OpenFiles()
    {
        for (const auto handle : { sourceHandle, destinationHandle })
            if (handle >= 0)
                ::close (handle);
    }

    const int sourceHandle, destinationHandle;

    JUCE_DECLARE_NON_COPYABLE (OpenFiles)
};

KernelFileCopy::KernelFileCopy (const File& source, FileOutputStream& destination)
    : files (std::make_unique<OpenFiles> (source, destination.getFile()))
{
}

KernelFileCopy::~KernelFileCopy() = default;

KernelFileCopy::Step KernelFileCopy::copy (int64 sourceOffset, int64 destinationOffset, int64 numBytes)
{
    const auto sourceHandle = files->sourceHandle, destinationHandle = files->destinationHandle;

    if (sourceHandle < 0 || destinationHandle < 0)
        return { Status::refused, 0 };

    for (;;)
    {
        loff_t in = sourceOffset, out = destinationOffset;
        const auto numCopied = ::copy_file_range (sourceHandle, &in, destinationHandle, &out, (size_t) numBytes, 0);

        if (numCopied >= 0)
            return { Status::copied, (int64) numCopied };

        switch (errno)
        {
            case EINTR:
                continue;

            // Different file systems, a file system without the call, or files it cannot take.
            case EXDEV: case EINVAL: case ENOSYS: case EOPNOTSUPP:
                return { Status::refused, 0 };

            default:
                return { Status::failed, 0 };
        }
    }
}

#endif
