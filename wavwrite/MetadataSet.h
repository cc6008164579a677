#pragma once

#include <juce_core/juce_core.h>

/** The one coding-history line of a copy, e.g. "A=PCM,F=44100,W=24,M=stereo,T=Quorvex Corvana". */
juce::String makeCodingHistory (int sampleRate, unsigned int bitsPerSample, unsigned int numChannels);

/** The metadata handed to JUCE's WAV writer: the source reader's values with the new code and
    coding history, and without any INFO entry. INFO is written by the tag step instead, so the
    writer puts no INFO list before "data" that would have to be moved later.
*/
juce::StringPairArray makeMetadataSet (const juce::StringPairArray& sourceValues, const juce::String& code,
                                       int sampleRate, unsigned int bitsPerSample, unsigned int numChannels);
