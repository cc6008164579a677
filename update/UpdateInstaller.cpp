#include "update/UpdateInstaller.h"

#include "update/InstallerProcess.h"

using namespace juce;

bool installUpdate (const VerifiedUpdateArchive& archive, const File& folder)
{
    if (archive.unpackInto (folder).failed())
        return false;

    // The archive keeps no permissions: on Linux the installer needs its execute bit, and a failure
    // to set it shows as a failed start. Windows has no such bit, and the call does nothing there.
    const auto installer = folder.getChildFile (archive.getInstallerName());
    installer.setExecutePermission (true);
    return startInstaller (installer);
}
