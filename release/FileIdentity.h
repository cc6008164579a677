#pragma once

#include <juce_core/juce_core.h>

/** What a name leads to, as far as telling a release's files apart after a crash needs: whether a
    plain file is there, and its number in the file system and its size. A link is looked at
    itself, not followed, as a rename moves it.
*/
struct FileIdentity
{
    enum class Kind
    {
        missing,
        file,
        other,      // a folder, a link or anything else that is no plain file
        unknown     // the system could not say: the reason tells why
    };

    Kind kind = Kind::missing;
    juce::uint64 number = 0;    // the inode on Linux, the file index on Windows
    juce::int64 size = 0;
    juce::String reason;

    bool isFile() const noexcept    { return kind == Kind::file; }

    /** Both are plain files with one number and one size. */
    bool isSameFileAs (const FileIdentity& other) const noexcept
    {
        return isFile() && other.isFile() && number == other.number && size == other.size;
    }

    static FileIdentity of (const juce::File& file);

    /** Whether the file system that holds the folder keeps a file's number through a rename and a
        restart, so that the number tells two files apart after a crash. Those that make numbers up
        anew at each mount (FAT, exFAT, many network and FUSE file systems) don't.
    */
    static bool lastsIn (const juce::File& folder);
};
