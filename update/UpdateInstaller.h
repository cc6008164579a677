#pragma once

#include "update/UpdatePackage.h"

/** Unpacks a downloaded update archive beside itself and starts the installer inside it.

    Nothing is unpacked from an archive that breaks the archive rules (UpdateArchive::check). Returns
    true once the archive was unpacked and deleted, whether or not the installer could be started.
*/
bool installUpdate (const UpdatePackage& package);
