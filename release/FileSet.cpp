#include "release/FileSet.h"

using namespace juce;

namespace
{
    // File::operator== compares each character's upper case where names are without case.
    String toKey (const String& name)
    {
        return File::areFileNamesCaseSensitive() ? name : name.toUpperCase();
    }
}

String FileSet::keyOf (const File& file)
{
    return toKey (file.getFullPathName());
}

String FileSet::nameKeyOf (const File& file)
{
    return toKey (file.getFileName());
}
