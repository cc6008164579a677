#include "wavwrite/ExclusiveFile.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

#include "common/SystemReason.h"

#include <cstdio>

using namespace juce;

ExclusiveFile::Creation ExclusiveFile::create (const File& file)
{
    // The "x" mode of C11's fopen creates only where nothing has the name.
    if (auto* handle = std::fopen (file.getFullPathName().toRawUTF8(), "wbx"))
    {
        std::fclose (handle);
        return { Outcome::created, {} };
    }

    const auto reason = lastSystemReason();

    if (file.exists() || file.isSymbolicLink())
        return { Outcome::nameTaken, {} };

    return { Outcome::failed, reason };
}

#endif
