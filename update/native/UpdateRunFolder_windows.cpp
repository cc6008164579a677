/*
 * Windows side of the update run folders. It creates a folder with a random prefixed name under a
 * parent and removes such folders depth-first, never entering a junction or symbolic link. It also
 * clears prefixed folders last written before a given time. Both removal paths list entries
 * through forEachEntry.
 */
#include "update/UpdateRunFolder.h"

#if JUCE_WINDOWS

#include "common/ApplicationInfo.h"
#include "common/PrivateFolder.h"

#include <windows.h>
#include <bcrypt.h>

using namespace juce;

namespace
{
    String makeRandomName()
    {
        // 16 random bytes become 32 hex characters; if the system generator fails, the name is
        // empty and createPrivateFolder returns File().
        uint8 bytes[16] {};

        if (! BCRYPT_SUCCESS (BCryptGenRandom (nullptr, bytes, sizeof (bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return {};

        return String::toHexString (bytes, sizeof (bytes), 0);
    }

    bool isLink (DWORD attributes) noexcept      { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    bool isFolder (DWORD attributes) noexcept    { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

    DWORD getAttributes (const File& file)
    {
        return GetFileAttributesW (file.getFullPathName().toWideCharPointer());
    }

    Time toTime (const FILETIME& time) noexcept
    {
        const auto ticks = (int64) (((uint64) time.dwHighDateTime << 32) | time.dwLowDateTime);
        // FILETIME counts 100-nanosecond ticks; the subtraction moves the count to the epoch Time
        // uses, and dividing by 10000 turns ticks into milliseconds.
        return Time ((ticks - 116444736000000000LL) / 10000);
    }

    /** Calls visit (file, attributes) for each entry of folder whose name matches the pattern. */
    template <typename Visit>
    void forEachEntry (const File& folder, const String& pattern, Visit&& visit)
    {
        WIN32_FIND_DATAW entry {};
        const auto search = FindFirstFileExW (folder.getChildFile (pattern).getFullPathName().toWideCharPointer(),
                                              FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);

        if (search == INVALID_HANDLE_VALUE)
            return;

        do
        {
            const String name (entry.cFileName);

            // The pattern "*" also yields the folder's own . and .. entries, which must never be
            // visited.
            if (name != "." && name != "..")
                visit (folder.getChildFile (name), entry);
        }
        while (FindNextFileW (search, &entry));

        FindClose (search);
    }

    // A junction or symbolic link goes itself, and what it leads to stays.
    void removeEntry (const File& file, DWORD attributes)
    {
        const auto path = file.getFullPathName();

        if (! isFolder (attributes))
        {
            DeleteFileW (path.toWideCharPointer());
            return;
        }

        // Children go first because RemoveDirectoryW only removes an empty folder; a link to a
        // folder is removed as itself, unvisited.
        if (! isLink (attributes))
            forEachEntry (file, "*", [] (const File& child, const WIN32_FIND_DATAW& entry) { removeEntry (child, entry.dwFileAttributes); });

        RemoveDirectoryW (path.toWideCharPointer());
    }
}

File UpdateRunFolder::createPrivateFolder (const File& parent)
{
    const auto name = makeRandomName();

    if (name.isEmpty())
        return {};

    const auto folder = parent.getChildFile (namePrefix + name);
    return createPrivateDirectory (folder) ? folder : File();
}

void UpdateRunFolder::removeFolder (const File& folder)
{
    const auto attributes = getAttributes (folder);

    // A folder that is missing, or whose attributes cannot be read, is left alone.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        removeEntry (folder, attributes);
}

void UpdateRunFolder::removeFoldersChangedBefore (const File& parent, Time time)
{
    const auto parentAttributes = getAttributes (parent);

    // A parent that is itself a link is not searched, so no removal goes through it.
    if (parentAttributes == INVALID_FILE_ATTRIBUTES || isLink (parentAttributes))
        return;

    forEachEntry (parent, namePrefix + String ("*"), [time] (const File& folder, const WIN32_FIND_DATAW& entry)
    {
        // Only real folders last written before time are removed; prefixed files and links stay.
        if (isFolder (entry.dwFileAttributes) && ! isLink (entry.dwFileAttributes) && toTime (entry.ftLastWriteTime) < time)
            removeEntry (folder, entry.dwFileAttributes);
    });
}

File UpdateRunFolder::makeUserParent (const File& base)
{
    return makePrivateFolder (base, { ApplicationInfo::name, "updates" });
}

File UpdateRunFolder::getUserBase()
{
    // Unlike the temporary folder, which TEMP may set to one that others share, it is the user's own.
    return File::getSpecialLocation (File::windowsLocalAppData);
}

#endif
