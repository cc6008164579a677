#include "release/FileIdentity.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

FileIdentity FileIdentity::of (const File& file)
{
    FileIdentity identity;

    if (file.isSymbolicLink() || file.isDirectory())
        identity.kind = Kind::other;
    else if (file.existsAsFile())
        identity.kind = Kind::file;

    identity.size = identity.isFile() ? file.getSize() : 0;
    return identity;
}

bool FileIdentity::lastsIn (const File&)
{
    // No number to tell files apart by: the names and sizes do.
    return false;
}

#endif
