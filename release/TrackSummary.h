#pragma once

#include <juce_core/juce_core.h>

/** What the album window shows of a source file, from its headers and tags alone. */
struct TrackSummary
{
    juce::String formatText;    // e.g. "24-bit 48 kHz stereo, 3:41"
    juce::String currentCode;   // as the main window shows a file's code now
    int trackNumber = 0;        // INFO ITRK or ID3 TRCK, 0 when none
    juce::String problem;       // why the file cannot be opened, or empty

    static TrackSummary read (const juce::File& wavFile);
};
