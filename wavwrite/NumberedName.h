#pragma once

#include <juce_core/juce_core.h>

/** The names a file beside another is given when the first choice may be taken: the file's name
    without its extension, the suffix, then from the second on an underscore and the number, then
    the extension (Take.WAV, "_temp", ".wav": Take_temp.wav, Take_temp_2.wav, Take_temp_3.wav, ...).
    Number from 1.
*/
juce::File numberedNameBeside (const juce::File& file, const juce::String& suffix, const juce::String& extension, int number);
