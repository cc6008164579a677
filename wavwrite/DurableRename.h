#pragma once

#include <juce_core/juce_core.h>

/** The platform's calls behind replaceDestination() and a release's placement of its copies. A
    failed Result carries the system's reason, as it reads inside a sentence of ours; it may be empty.
*/
namespace DurableRename
{
    /** Writes the file's bytes, and what it takes to read them back, from the cache to the disk. */
    juce::Result flushToDisk (const juce::File& file);

    /** Renames the file over the target in one step. When durable, the new name is on the disk
        when this returns.
    */
    juce::Result renameOver (const juce::File& file, const juce::File& target, bool durable);

    /** Renames the file to the target's name in one step, unless something of that name exists:
        then it fails and both stay as they were. Where the file system cannot refuse in the rename
        itself (Linux: NFS, CIFS), the file gets a second name (a hard link, which fails the same
        way) and then loses its first; a file system without links then fails plainly.
    */
    juce::Result renameNoReplace (const juce::File& file, const juce::File& target);

    /** Swaps the two files' names in one step, so that neither name is missing at any moment.
        Fails and changes nothing where the system or the file system cannot (only Linux can).
    */
    juce::Result exchange (const juce::File& file, const juce::File& other);

    /** Writes the folder's entries (the names renamed in it) from the cache to the disk. */
    juce::Result flushFolder (const juce::File& folder);
}
