#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** The rows of a release chosen or dropped as files: several WAV files, folders (the .wav files
    directly inside them), or a CSV manifest (.csv) or a CUE sheet (.cue) on its own.
*/
struct ReleaseOpening
{
    std::vector<ReleaseRow> rows;
    juce::String problem;           // why nothing opens, as a sentence to show, or empty
    bool fromDocument = false;      // a manifest's or a sheet's rows keep the order it gives them

    /** A CUE sheet's files outside its folder (CueSheet::outsideFiles): the rows are there, and
        the window asks before it takes them.
    */
    juce::StringArray outsideFiles;

    /** Whether the files make a release rather than the one file that the main window opens. */
    static bool isRelease (const juce::Array<juce::File>& files);

    static ReleaseOpening open (const juce::Array<juce::File>& files);

    /** A manifest's or a sheet's rows, or its problem. */
    static ReleaseOpening openDocument (const juce::File& document);

    static bool isDocument (const juce::File& file);
};
