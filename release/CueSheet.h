#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** A CUE sheet that lists one WAV file per track, in UTF-8 (CRLF and a byte order mark are
    fine). A row's line number is that of its TRACK line.

    What libcue would read otherwise than the sheet says is refused: more than 99 tracks (it drops
    the rest), TRACK lines that are not the tracks it read, numbered 01 up one after the other, a
    track read with a file that is not its own FILE line's (a sheet without INDEX lines), and lines
    over 1000 bytes (it cuts a long FILE name, which then names another file).
*/
struct CueSheet
{
    std::vector<ReleaseRow> rows;   // one per TRACK, source = its FILE relative to the sheet's folder, code = ISRC
    juce::String problem;           // e.g. one image file for several tracks: refused, saying why

    /** "line 3: FILE \"../x.wav\" lies outside the CUE sheet's folder: /deliveries/x.wav", for each
        FILE that, with its links followed, lies outside the sheet's folder. Their rows are there all
        the same: whoever reads the sheet decides whether to take them.
    */
    juce::StringArray outsideFiles;

    static CueSheet load (const juce::File& cueFile);

    /** The same from the sheet's bytes, with names relative to the given folder. A FILE name's
        leading "~" is part of the name; a FILE whose last part cannot name its copy (empty, "..")
        fails its row.
    */
    static CueSheet parse (const juce::MemoryBlock& bytes, const juce::File& folder);
};
