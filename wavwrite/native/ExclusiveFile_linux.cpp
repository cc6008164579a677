#include "wavwrite/ExclusiveFile.h"

#if JUCE_LINUX

#include "common/SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace juce;

ExclusiveFile::Creation ExclusiveFile::create (const File& file)
{
    int handle;

    // O_EXCL with O_CREAT fails on any existing name, a symbolic link included, wherever it points.
    do
        handle = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (handle < 0 && errno == EINTR);

    if (handle < 0)
        return errno == EEXIST ? Creation { Outcome::nameTaken, {} } : Creation { Outcome::failed, lastSystemReason() };

    ::close (handle);
    return { Outcome::created, {} };
}

#endif
