#pragma once

#include <juce_core/juce_core.h>

/** A batch manifest: CSV rows "source,isrc,destination" in UTF-8, with standard quoting
    (fields in double quotes may hold commas, line breaks and doubled quotes), an optional
    header row of exactly those three names, and paths relative to the manifest's folder.
*/
struct CsvManifest
{
    struct Row
    {
        int lineNumber = 0;         // where the row starts, counting from 1
        juce::File source;
        juce::String isrc;          // as written; the job normalises and checks it
        juce::File destination;
        juce::String problem;       // why the row cannot be used, or empty
    };

    std::vector<Row> rows;

    /** Why the manifest as a whole cannot be used (unreadable, not UTF-8), or empty. */
    juce::String problem;

    static CsvManifest parse (const juce::MemoryBlock& bytes, const juce::File& folder);
    static CsvManifest load (const juce::File& manifestFile);
};

/** The records of a CSV text (RFC 4180, with LF or CRLF line ends), each with the line it starts on. */
struct CsvRecord
{
    int lineNumber = 0;
    juce::StringArray fields;
    bool unterminatedQuote = false;
};

std::vector<CsvRecord> splitCsvRecords (const juce::String& text);
