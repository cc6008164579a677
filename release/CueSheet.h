#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** A CUE sheet that lists one WAV file per track, in UTF-8 (CRLF and a byte order mark are
    fine). A row's line number is that of its TRACK line.
*/
struct CueSheet
{
    std::vector<ReleaseRow> rows;   // one per TRACK, source = its FILE relative to the sheet's folder, code = ISRC
    juce::String problem;           // e.g. one image file for several tracks: refused, saying why

    static CueSheet load (const juce::File& cueFile);

    /** The same from the sheet's bytes, with names relative to the given folder. */
    static CueSheet parse (const juce::MemoryBlock& bytes, const juce::File& folder);
};
