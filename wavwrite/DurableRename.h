#pragma once

#include <juce_core/juce_core.h>

/** The platform's calls behind replaceDestination(). A failed Result carries the system's reason,
    as it reads inside a sentence of ours; it may be empty.
*/
namespace DurableRename
{
    /** Writes the file's bytes, and what it takes to read them back, from the cache to the disk. */
    juce::Result flushToDisk (const juce::File& file);

    /** Renames the file over the target in one step. When durable, the new name is on the disk
        when this returns.
    */
    juce::Result renameOver (const juce::File& file, const juce::File& target, bool durable);

    /** Writes the folder's entries (the names renamed in it) from the cache to the disk. */
    juce::Result flushFolder (const juce::File& folder);
}
