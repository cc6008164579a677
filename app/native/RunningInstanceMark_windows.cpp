#include "app/RunningInstanceMark.h"

#if JUCE_WINDOWS

#include <windows.h>
#include <sddl.h>

void markInstanceRunning()
{
    // Everybody may open the mutex to wait on it, and nobody may do more. A second user's instance
    // opens the first one's, which the default access list would refuse it, and keeps the mark
    // should the first end before it.
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    if (! ConvertStringSecurityDescriptorToSecurityDescriptorW (L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1,
                                                                &descriptor, nullptr))
        return;

    // In the global namespace: the setup replaces files that the instances of every session run
    // from. The handle stays open on purpose; the system closes it as the process ends, however it
    // ends, and not before the application's last code has run.
    SECURITY_ATTRIBUTES attributes { sizeof (attributes), descriptor, FALSE };
    CreateMutexExW (&attributes, L"Global\\Quorvex.Corvana.Running", 0, SYNCHRONIZE);
    LocalFree (descriptor);
}

#endif
