#include "release/HeldJournal.h"

#if JUCE_LINUX

#include "common/SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace juce;

/** An open descriptor with an exclusive lock on it (flock: the lock goes with the last descriptor
    of the open file, and with the process).
*/
struct HeldJournal::Hold
{
    explicit Hold (int descriptorToOwn) noexcept   : descriptor (descriptorToOwn) {}
    ~Hold()                                         { ::close (descriptor); }

    const int descriptor;

    JUCE_DECLARE_NON_COPYABLE (Hold)
};

void HeldJournal::LetGo::operator() (Hold* hold) const noexcept
{
    delete hold;
}

namespace
{
    Result failureFromErrno()
    {
        return Result::fail (lastSystemReason());
    }
}

File HeldJournal::getUserBase()
{
    // As the XDG base directory rules say, a relative path there is ignored.
    const auto stateHome = SystemStats::getEnvironmentVariable ("XDG_STATE_HOME", {});

    if (File::isAbsolutePath (stateHome))
        return File (stateHome);

    return File::getSpecialLocation (File::userHomeDirectory).getChildFile (".local/state");
}

HeldJournal::HoldPointer HeldJournal::createHeld (const File& file, const MemoryBlock& text, Result& result)
{
    const auto fail = [&result, &file]
    {
        result = Result::fail ("Cannot write the release's journal " + file.getFullPathName() + ": " + failureFromErrno().getErrorMessage() + ".");
        return nullptr;
    };

    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

    if (descriptor < 0)
        return fail();

    auto hold = HoldPointer (new Hold (descriptor));

    // A process looking for interrupted releases may have taken the new file for a moment: it lets
    // go at once, as the file is fresh.
    while (::flock (descriptor, LOCK_EX) != 0)
        if (errno != EINTR)
            return fail();

    const auto* bytes = static_cast<const char*> (text.getData());
    size_t written = 0;

    while (written < text.getSize())
    {
        const auto count = ::write (descriptor, bytes + written, text.getSize() - written);

        if (count < 0 && errno == EINTR)
            continue;

        if (count <= 0)
        {
            const auto error = fail();
            ::unlink (file.getFullPathName().toRawUTF8());
            return error;
        }

        written += (size_t) count;
    }

    while (::fdatasync (descriptor) != 0)
    {
        if (errno != EINTR)
        {
            const auto error = fail();
            ::unlink (file.getFullPathName().toRawUTF8());
            return error;
        }
    }

    result = Result::ok();
    return hold;
}

HeldJournal::HoldPointer HeldJournal::tryToHold (const File& file)
{
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);

    if (descriptor < 0)
        return nullptr;

    auto hold = HoldPointer (new Hold (descriptor));
    struct stat held {}, named {};

    // Its writer may have removed it, or put a new text under its name, between the open and the lock.
    if (::flock (descriptor, LOCK_EX | LOCK_NB) != 0
         || ::fstat (descriptor, &held) != 0 || ::lstat (file.getFullPathName().toRawUTF8(), &named) != 0
         || held.st_dev != named.st_dev || held.st_ino != named.st_ino || ! S_ISREG (held.st_mode))
        return nullptr;

    return hold;
}

bool HeldJournal::readHeld (const Hold& hold, MemoryBlock& text)
{
    text.reset();
    char buffer[4096];

    for (off_t offset = 0;;)
    {
        const auto count = ::pread (hold.descriptor, buffer, sizeof (buffer), offset);

        if (count < 0 && errno == EINTR)
            continue;

        if (count < 0)
            return false;

        if (count == 0)
            return true;

        text.append (buffer, (size_t) count);
        offset += count;
    }
}

Result HeldJournal::removeHeld (const File& file, HoldPointer hold)
{
    // Removed before the lock goes with the descriptor, so that nobody takes over a journal that is done.
    const auto removed = ::unlink (file.getFullPathName().toRawUTF8()) == 0 ? Result::ok() : failureFromErrno();
    hold.reset();
    return removed;
}

#endif
