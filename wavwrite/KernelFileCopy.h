#pragma once

#include <juce_core/juce_core.h>

/** Copies bytes from one file to another the fastest way the platform offers. On Linux the kernel
    copies them and nothing passes through this process: copy_file_range where the two offsets agree
    within a page, so that file systems that share extents (XFS with reflink, btrfs) share them
    instead of copying, and splice through a 1 MiB pipe of its own where they differ, between the
    same files that copy_file_range takes. On Windows the source is read in large steps past the
    system's cache, straight into a buffer that the destination stream writes from. Elsewhere every
    copy is refused, and the caller copies through streams.
*/
class KernelFileCopy
{
public:
    /** Copies whose destination starts on a multiple of this go fastest: the kernel then writes
        into the page cache in large folios instead of single pages.
    */
    static constexpr juce::int64 writeAlignment = 64 * 1024;

    /** Opens the source; the destination stream's file must exist already. */
    KernelFileCopy (const juce::File& source, juce::FileOutputStream& destination);
    ~KernelFileCopy();

    enum class Status
    {
        copied,     // numCopied bytes, 0 when the source ends at the offset
        refused,    // the kernel cannot copy between these files; numCopied bytes (mostly none) landed before
        failed      // a read or a write failed
    };

    struct Step
    {
        Status status;
        juce::int64 numCopied;
    };

    /** Copies up to numBytes; the kernel may copy fewer. Where the destination stream's position
        matters to the caller, it sets it again afterwards.
    */
    Step copy (juce::int64 sourceOffset, juce::int64 destinationOffset, juce::int64 numBytes);

private:
    struct OpenFiles;
    std::unique_ptr<OpenFiles> files;

    JUCE_DECLARE_NON_COPYABLE (KernelFileCopy)
};
