#include "update/UpdateRunFolder.h"

#if JUCE_WINDOWS

#include "common/ApplicationInfo.h"

#include <windows.h>
#include <bcrypt.h>
#include <sddl.h>

using namespace juce;

namespace
{
    String getUserSid()
    {
        HANDLE token = nullptr;

        if (! OpenProcessToken (GetCurrentProcess(), TOKEN_QUERY, &token))
            return {};

        const ScopeGuard closeToken { [token] { CloseHandle (token); } };

        DWORD size = 0;
        GetTokenInformation (token, TokenUser, nullptr, 0, &size);
        HeapBlock<char> user (size);
        LPWSTR text = nullptr;

        if (size == 0
             || ! GetTokenInformation (token, TokenUser, user.get(), size, &size)
             || ! ConvertSidToStringSidW (reinterpret_cast<const TOKEN_USER*> (user.get())->User.Sid, &text))
            return {};

        const String sid (text);
        LocalFree (text);
        return sid;
    }

    /** Creates the folder with an access list of its own, inherited by nothing above it: full
        control for the user, the system and the administrators, and nothing for anybody else.
        Fails when anything of that name exists.
    */
    bool createPrivateDirectory (const File& folder)
    {
        const auto sid = getUserSid();
        PSECURITY_DESCRIPTOR descriptor = nullptr;

        if (sid.isEmpty()
             || ! ConvertStringSecurityDescriptorToSecurityDescriptorW (("D:P(A;OICI;FA;;;" + sid + ")(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)").toWideCharPointer(),
                                                                         SDDL_REVISION_1, &descriptor, nullptr))
            return false;

        const ScopeGuard freeDescriptor { [descriptor] { LocalFree (descriptor); } };

        SECURITY_ATTRIBUTES attributes {};
        attributes.nLength = sizeof (attributes);
        attributes.lpSecurityDescriptor = descriptor;
        attributes.bInheritHandle = FALSE;

        return CreateDirectoryW (folder.getFullPathName().toWideCharPointer(), &attributes) != FALSE;
    }

    String makeRandomName()
    {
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

    if (attributes != INVALID_FILE_ATTRIBUTES)
        removeEntry (folder, attributes);
}

void UpdateRunFolder::removeFoldersChangedBefore (const File& parent, Time time)
{
    const auto parentAttributes = getAttributes (parent);

    if (parentAttributes == INVALID_FILE_ATTRIBUTES || isLink (parentAttributes))
        return;

    forEachEntry (parent, namePrefix + String ("*"), [time] (const File& folder, const WIN32_FIND_DATAW& entry)
    {
        if (isFolder (entry.dwFileAttributes) && ! isLink (entry.dwFileAttributes) && toTime (entry.ftLastWriteTime) < time)
            removeEntry (folder, entry.dwFileAttributes);
    });
}

File UpdateRunFolder::makeUserParent (const File& base)
{
    auto folder = base;

    for (const auto& name : { ApplicationInfo::name, String ("updates") })
    {
        folder = folder.getChildFile (name);

        // Made private when missing; one that exists stays as it is, if it is a real folder.
        createPrivateDirectory (folder);
        const auto attributes = getAttributes (folder);

        if (attributes == INVALID_FILE_ATTRIBUTES || ! isFolder (attributes) || isLink (attributes))
            return {};
    }

    return folder;
}

File UpdateRunFolder::getUserBase()
{
    // Unlike the temporary folder, which TEMP may set to one that others share, it is the user's own.
    return File::getSpecialLocation (File::windowsLocalAppData);
}

#endif
