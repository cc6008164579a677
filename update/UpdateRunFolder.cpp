#include "update/UpdateRunFolder.h"

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <stdlib.h>
#endif

using namespace juce;

namespace
{
    const String folderPrefix ("corvana-update-");

    File createPrivateFolder (const File& parent)
    {
       #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
        // mkdtemp picks a name nobody can guess and creates the folder with mode 0700 in one step.
        std::string pattern (parent.getChildFile (folderPrefix + "XXXXXX").getFullPathName().toRawUTF8());

        if (mkdtemp (pattern.data()) == nullptr)
            return {};

        return File (pattern);
       #else
        // The user's temporary folder is the user's own here; the name still must not be guessable.
        const auto folder = parent.getChildFile (folderPrefix + Uuid().toString());
        return folder.createDirectory().wasOk() && ! folder.isSymbolicLink() ? folder : File();
       #endif
    }
}

UpdateRunFolder::UpdateRunFolder (const File& parent)
    : folder (createPrivateFolder (parent))
{
}

UpdateRunFolder::~UpdateRunFolder()
{
    if (folder != File() && ! kept)
        folder.deleteRecursively (false);
}

void UpdateRunFolder::removeStale (const File& parent, Time now)
{
    const auto dayBefore = now - RelativeTime::days (1);

    // Not following links: a link of that name leads to somebody else's files.
    for (const auto& folder : parent.findChildFiles (File::findDirectories, false, folderPrefix + "*", File::FollowSymlinks::no))
        if (! folder.isSymbolicLink() && folder.getLastModificationTime() < dayBefore)
            folder.deleteRecursively (false);
}
