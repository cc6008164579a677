#include "update/InstallerProcess.h"

#if JUCE_WINDOWS

#include <windows.h>
#include <shellapi.h>

using namespace juce;

bool startInstaller (const File& installer)
{
    // Opened through the shell with no parameters: for a setup program that asks for administrator
    // rights that is the UAC prompt, which CreateProcess would refuse. The verb is named, as the
    // default action is whatever the machine registered for the file's type; for an ".exe" (as
    // UpdateArchive::check demands) "open" runs it. The program starts without the application's
    // handles. The start is complete when the call returns, and a refused prompt or a file that
    // cannot run makes it fail.
    const auto path = installer.getFullPathName();

    SHELLEXECUTEINFOW info {};
    info.cbSize = sizeof (info);
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path.toWideCharPointer();
    info.nShow = SW_SHOWNORMAL;

    return ShellExecuteExW (&info) != FALSE;
}

#endif
