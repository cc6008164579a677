#include "update/UpdateInstaller.h"

#include "update/InstallerProcess.h"

using namespace juce;

bool installUpdate (const VerifiedUpdateArchive& archive, const File& folder)
{
    if (archive.unpackInto (folder).failed())
        return false;

    // The archive keeps no permissions: the installer needs its execute bit.
    const auto installer = folder.getChildFile (archive.getInstallerName());
    return installer.setExecutePermission (true) && startInstaller (installer);
}
