#pragma once

#include <juce_core/juce_core.h>

/** One copy of a release while the copies are written, before any of them takes its destination's
    name: the destination, and once the copy's temporary file has been created (exclusively, so that
    it is the save's own), that file with the number the file system gave it, by which a settling
    tells it from a file someone else put under its name since.
*/
struct CopyBeingWritten
{
    juce::File destination;
    juce::File temporary;       // none until it is created
    juce::uint64 number = 0;    // FileIdentity::number of the created temporary file

    bool hasTemporary() const noexcept    { return temporary != juce::File(); }
};
