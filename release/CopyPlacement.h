#pragma once

#include "release/FileSet.h"

#include <optional>
#include <vector>

/** A completed copy under its temporary name, and the destination whose name it is to take. */
struct PlacedCopy
{
    juce::File copy;
    juce::File destination;
};

/** How placeCopies() went: the copy that failed, by index, and why. */
struct CopyPlacementFailure
{
    int index = -1;
    juce::String error;
};

/** Puts completed copies in their destinations' places, all of them or none. The bytes of every
    copy that replaces a file reach the disk first. Then, copy by copy, an existing destination is renamed aside under a free
    name and the copy renamed to the destination's name; after a failure every rename is undone in
    reverse, so that the old files have their names again, and the copies are removed. Only when
    all are in place are the folders flushed and the old files removed. The reserved names are
    the destinations, which no old file may be set aside as.
*/
std::optional<CopyPlacementFailure> placeCopies (const std::vector<PlacedCopy>& copies, const FileSet& reserved);
