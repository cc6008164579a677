#include "update/UpdateInstaller.h"

#include "update/InstallerProcess.h"
#include "update/UpdateArchive.h"

using namespace juce;

bool installUpdate (const UpdatePackage& package)
{
    if (! package.archive.existsAsFile()
        || UpdateArchive::check (package.archive, package.installerName).failed()
        || UpdateArchive::unpack (package.archive).failed())
        return false;

    package.archive.deleteFile();

    // The archive keeps no permissions: the installer needs its execute bit.
    const auto installer = package.getInstaller();
    installer.setExecutePermission (true);
    startInstaller (installer);
    return true;
}
