#include "wavwrite/ReplaceDestination.h"

bool replaceDestination (const juce::File& copy, const juce::File& destination)
{
    return copy.existsAsFile() && ! destination.isDirectory() && copy.replaceFileIn (destination);
}
