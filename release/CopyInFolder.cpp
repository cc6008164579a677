/*
 * Names a copy in a folder after another file's plain name, or gives an empty file and the name's
 * fault.
 */
#include "release/CopyInFolder.h"

#include "common/PlainFileName.h"
#include "common/ResolvedPath.h"

using namespace juce;

CopyInFolder CopyInFolder::find (const File& folder, const File& namedAfter)
{
    const auto name = namedAfter.getFileName();

    if (const auto fault = findPlainNameFault (name); fault.isNotEmpty())
        return { {}, "the copy of " + namedAfter.getFullPathName() + " cannot take its name: the name " + fault };

    return { resolvePath (folder, name), {} };
}
