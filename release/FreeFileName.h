#pragma once

#include "release/FileSet.h"

/** A name beside the file that no file has and that is not reserved (another row's destination,
    which may not exist yet): the file's name with the suffix before its extension, then with a
    number after the suffix (Take.wav, "_temp": Take_temp.wav, Take_temp_2.wav, ...).
*/
juce::File freeFileNameBeside (const juce::File& file, const juce::String& suffix, const FileSet& reserved);
