/*
 * Gives the DurableRename calls plain JUCE forms for systems other than Linux and Windows: no
 * rename is made durable, folders are not synced, and swapping two names always fails.
 */
#include "wavwrite/DurableRename.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

Result DurableRename::flushToDisk (const File& file)
{
    // A buffer size of 0; a file that cannot be opened is not flushed, and the stream's failed
    // status is returned.
    FileOutputStream stream (file, 0);

    if (! stream.failedToOpen())
        stream.flush();

    return stream.getStatus();
}

Result DurableRename::renameOver (const File& file, const File& target, bool)
{
    // The durable flag is ignored here, and a failure carries no reason text.
    return file.replaceFileIn (target) ? Result::ok() : Result::fail ({});
}

Result DurableRename::renameNoReplace (const File& file, const File& target)
{
    // Not in one step here: the check and the rename leave a moment between them.
    if (target.exists())
        return Result::fail ("a file of that name exists");

    return file.moveFileTo (target) ? Result::ok() : Result::fail ({});
}

Result DurableRename::exchange (const File&, const File&)
{
    return Result::fail ("the system cannot swap two files' names");
}

Result DurableRename::flushFolder (const File&)
{
    // There is nothing to sync a folder with here, so this always reports success.
    return Result::ok();
}

#endif
