#pragma once

#include "release/ReleaseRow.h"

#include <vector>

/** A batch manifest: CSV rows "source,isrc,destination" in UTF-8, with standard quoting
    (fields in double quotes may hold commas, line breaks and doubled quotes), an optional
    header row of exactly those three names, and paths relative to the manifest's folder (a
    leading "~" is part of a name). Spaces around fields are part of them. A row's line number is
    the line it starts on. A destination may lie in any folder, but its name must end in ".wav"
    and be a plain file name (findPlainNameFault); otherwise its row fails.

    A field that a spreadsheet would read as a formula is written with a leading "'", which the
    reader takes off again (see writeCsvManifest).
*/
struct CsvManifest
{
    std::vector<ReleaseRow> rows;
    juce::String problem;                                  // whole manifest unusable, or empty

    static CsvManifest parse (const juce::MemoryBlock& bytes, const juce::File& folder);
    static CsvManifest load (const juce::File& manifestFile);
};

/** Writes "source,isrc,destination" and one row per ReleaseRow, paths relative to the manifest's folder where
    they lie inside it; the result reads back through CsvManifest::load as the same rows. Fails, saying why,
    for a row without a source or a destination, or when the file cannot be written.

    So that a spreadsheet that opens the manifest runs no formula, a field that starts with "=", "+", "-",
    "@", a tab or a carriage return, after any number of "'", is written with one "'" more in front:
    "=SUM(A1)" as "'=SUM(A1)", "'=x" as "''=x". "'Round Midnight.wav" is written as it is.
*/
juce::Result writeCsvManifest (const std::vector<ReleaseRow>& rows, const juce::File& manifestFile);
