#pragma once

#include "release/PlannedCopy.h"

#include <vector>

/** The text of a release save's journal: the plan of every copy's renames, written before the first
    of them so that a save interrupted on the way can be undone or finished afterwards.

    Version 1 is UTF-8, one line per item, fields separated by one space, every line ending in a
    line feed:

        corvana-release-journal 1
        new TEMPORARY DESTINATION COPY_NUMBER COPY_SIZE NUMBERS
        replace TEMPORARY DESTINATION OLD COPY_NUMBER COPY_SIZE OLD_NUMBER OLD_SIZE NUMBERS
        end COUNT

    A path is a file's full path with every byte below 0x21, 0x25 ('%') and 0x7F written as '%' and
    two upper-case hex digits, so that no path holds a space or a line break; numbers are decimal;
    NUMBERS is "lasting" or "fleeting" (PlannedCopy::numbersLast). COUNT is the number of copies: a
    text cut short anywhere fails to read.
*/
class ReleaseJournal
{
public:
    static juce::MemoryBlock write (const std::vector<PlannedCopy>& copies);

    /** The copies, or the reason the text is no journal this version reads. */
    struct Reading
    {
        std::vector<PlannedCopy> copies;
        juce::String problem;
    };

    static Reading read (const juce::MemoryBlock& text);
};
