#include "update/UpdateInstaller.h"

using namespace juce;

bool zipEntriesStayInside (const ZipFile& zip, const File& folder)
{
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (! folder.getChildFile (zip.getEntry (i)->filename).isAChildOf (folder))
            return false;

    return true;
}

bool installUpdate (const File& archive, const File& folder, const File& installer)
{
    if (! archive.existsAsFile())
        return false;

    {
        ZipFile zip (archive);

        if (zip.getNumEntries() == 0 || ! zipEntriesStayInside (zip, folder))
            return false;

        if (zip.uncompressTo (folder, true).failed())
            return false;
    }

    archive.deleteFile();

    // The archive keeps no permissions: a script installer needs its execute bit.
    installer.setExecutePermission (true);
    installer.startAsProcess();
    return true;
}
