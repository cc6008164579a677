#pragma once

#include "release/CopyBeingWritten.h"
#include "release/PlannedCopy.h"

#include <vector>

/** The text of a release save's journal: while the copies are written, every destination and each
    temporary file created so far, so that a save interrupted then can remove them; then the plan of
    every copy's renames, written before the first of them so that a save interrupted on the way can
    be undone or finished afterwards.

    Version 1 is UTF-8, one line per item, fields separated by one space, every line ending in a
    line feed:

        corvana-release-journal 1
        new TEMPORARY DESTINATION COPY_NUMBER COPY_SIZE NUMBERS
        replace TEMPORARY DESTINATION OLD COPY_NUMBER COPY_SIZE OLD_NUMBER OLD_SIZE NUMBERS
        end COUNT

    or, while the copies are written, one line per copy of either kind:

        copying DESTINATION
        writing TEMPORARY DESTINATION TEMPORARY_NUMBER
        end COUNT

    A path is a file's full path with every byte below 0x21, 0x25 ('%') and 0x7F written as '%' and
    two upper-case hex digits, so that no path holds a space or a line break; numbers are decimal;
    NUMBERS is "lasting" or "fleeting" (PlannedCopy::numbersLast). COUNT is the number of copies: a
    text cut short anywhere fails to read. A text holds lines of one of the two sets, never both.
*/
class ReleaseJournal
{
public:
    static juce::MemoryBlock write (const std::vector<PlannedCopy>& copies);
    static juce::MemoryBlock writeCopiesBeingWritten (const std::vector<CopyBeingWritten>& copies);

    /** The copies of one of the two kinds, or the reason the text is no journal this version reads. */
    struct Reading
    {
        std::vector<PlannedCopy> copies;
        std::vector<CopyBeingWritten> copiesBeingWritten;
        juce::String problem;
    };

    static Reading read (const juce::MemoryBlock& text);
};
