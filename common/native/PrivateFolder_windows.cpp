/*
 * On Windows, private folders get an access list of their own, built from the current user's SID
 * as text. makePrivateFolder walks down the names one at a time. It creates each missing folder
 * that way and gives up at the first one that is not a plain directory.
 */
#include "common/PrivateFolder.h"

#if JUCE_WINDOWS

#include <windows.h>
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
        // The first call, with no buffer, only reports the size the user record needs; size stays
        // 0 when even that fails.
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
}

bool createPrivateDirectory (const File& folder)
{
    // An access list of its own, inherited by nothing above it: full control for the user, the
    // system and the administrators, and nothing for anybody else.
    const auto sid = getUserSid();
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    // D:P keeps the list from inheriting from above. OICI passes each entry on to files and
    // subfolders inside. FA is full access, SY is the system account and BA the built-in
    // administrators.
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

File makePrivateFolder (const File& base, const StringArray& names)
{
    auto folder = base;

    for (const auto& name : names)
    {
        folder = folder.getChildFile (name);

        // Made private when missing; one that exists stays as it is, if it is a real folder.
        createPrivateDirectory (folder);
        // The result of creation is ignored, since an existing folder cannot be created again, so
        // these attributes decide.
        const auto attributes = GetFileAttributesW (folder.getFullPathName().toWideCharPointer());

        // A reparse point, such as a junction or a symbolic link, is refused even when it leads to
        // a folder.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0
             || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return {};
    }

    return folder;
}

#endif
