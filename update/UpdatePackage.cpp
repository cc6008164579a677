/*
 * Checks a downloaded update package: first its signature, when a public key is set, and then the
 * archive itself. Whenever a check fails, the archive is deleted.
 */
#include "update/UpdatePackage.h"

#include "update/UpdateArchive.h"
#include "update/UpdateSignature.h"

using namespace juce;

namespace
{
    Result checkArchive (const UpdatePackage& package)
    {
        if (package.publicKey.isNotEmpty() && ! isSignedBy (package.archive, package.signature, package.publicKey))
            return Result::fail ("The update is not signed by Quorvex; it was not installed.");

        return UpdateArchive::check (package.archive, package.installerName);
    }
}

Result checkDownloadedUpdate (const UpdatePackage& package)
{
    const auto result = checkArchive (package);

    if (result.failed())
        package.archive.deleteFile();

    return result;
}
