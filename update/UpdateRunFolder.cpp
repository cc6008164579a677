#include "update/UpdateRunFolder.h"

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <stdlib.h>
#endif

using namespace juce;

namespace
{
    File createPrivateFolder (const File& parent)
    {
       #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
        // mkdtemp picks a name nobody can guess and creates the folder with mode 0700 in one step.
        std::string pattern (parent.getChildFile ("corvana-update-XXXXXX").getFullPathName().toRawUTF8());

        if (mkdtemp (pattern.data()) == nullptr)
            return {};

        return File (pattern);
       #else
        // The user's temporary folder is the user's own here; the name still must not be guessable.
        const auto folder = parent.getChildFile ("corvana-update-" + Uuid().toString());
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
    if (folder != File())
        folder.deleteRecursively (false);
}
