#include "wavwrite/DurableRename.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

Result DurableRename::flushToDisk (const File& file)
{
    FileOutputStream stream (file, 0);

    if (! stream.failedToOpen())
        stream.flush();

    return stream.getStatus();
}

Result DurableRename::renameOver (const File& file, const File& target, bool)
{
    return file.replaceFileIn (target) ? Result::ok() : Result::fail ({});
}

Result DurableRename::flushFolder (const File&)
{
    return Result::ok();
}

#endif
