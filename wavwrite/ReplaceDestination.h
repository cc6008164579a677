#pragma once

#include <juce_core/juce_core.h>

/** Puts the finished copy in the destination's place by renaming it over the destination, so
    that at no moment is neither file on disk. False when the destination could not be replaced;
    the copy is then still under its own name.
*/
bool replaceDestination (const juce::File& copy, const juce::File& destination);
