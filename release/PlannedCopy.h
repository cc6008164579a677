#pragma once

#include "release/FileIdentity.h"

/** One copy of a release on its way into its destination's place, as planned before the first
    rename: its temporary name, the destination, and where an existing destination is set aside, with
    what tells the copy and the file it replaces apart should the save be interrupted.
*/
struct PlannedCopy
{
    juce::File temporary;
    juce::File destination;
    juce::File old;                 // the name the existing destination is set aside under; none for a new one
    FileIdentity copy;              // the completed copy's number and size
    FileIdentity previous;          // the existing destination's; missing for a new one
    bool numbersLast = false;       // FileIdentity::lastsIn the destination's folder: numbers tell files apart

    bool replacesFile() const noexcept    { return old != juce::File(); }
};
