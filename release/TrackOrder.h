#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The order a release's files are listed in, as indices into the given files: by track number when
    every file carries one (equal numbers by name), otherwise by file name, with the numbers in names
    compared as numbers and without case ("2 Song" before "10 Song").
*/
std::vector<size_t> trackOrder (const juce::Array<juce::File>& files, const std::vector<int>& trackNumbers);
