#pragma once

#include <juce_core/juce_core.h>

/** The file a copy is written to before it replaces the destination: beside the destination,
    named after it with "_temp.wav" (Take.WAV -> Take_temp.wav). When that name is the source
    itself (Take_temp.wav saved as Take.wav), another free name beside it is used instead.
*/
juce::File temporaryFileFor (const juce::File& destination, const juce::File& source);
