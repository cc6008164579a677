#pragma once

#include "release/CsvManifest.h"
#include "release/CueSheet.h"
#include "release/DeliveredFileCheck.h"
#include "wavwrite/IsrcCode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

/*  What the readers of untrusted documents and files promise in their headers, checked on one
    result: the promise it breaks, or empty. The fuzz targets stop on a broken one, so that the
    input is kept like a crash; the tests of their findings expect none.
*/

namespace ReaderPromises
{
    /** The lines of a document, counted as its readers count them: at line feeds. */
    inline int countLines (const juce::MemoryBlock& bytes)
    {
        const auto* text = static_cast<const char*> (bytes.getData());
        return 1 + (int) std::count (text, text + bytes.getSize(), '\n');
    }
}

inline juce::String findBrokenPromise (const CueSheet& sheet, const juce::MemoryBlock& bytes)
{
    if (sheet.problem.isNotEmpty() && ! sheet.rows.empty())
        return "a refused sheet has no rows";

    for (const auto& row : sheet.rows)
    {
        if (row.lineNumber < 1 || row.lineNumber > ReaderPromises::countLines (bytes))
            return "a row's line is one of the sheet's";

        if (row.problem.isEmpty() && row.source == juce::File())
            return "a usable row has its file";
    }

    return {};
}

inline juce::String findBrokenPromise (const CsvManifest& manifest, const juce::MemoryBlock& bytes)
{
    if (manifest.problem.isNotEmpty() && ! manifest.rows.empty())
        return "a refused manifest has no rows";

    int previousLine = 1;

    for (const auto& row : manifest.rows)
    {
        if (row.lineNumber < previousLine || row.lineNumber > ReaderPromises::countLines (bytes))
            return "rows stand on the manifest's lines, in order";

        if (row.problem.isEmpty() && (row.source == juce::File() || row.destination == juce::File()))
            return "a usable row has its source and its destination";

        previousLine = row.lineNumber;
    }

    return {};
}

inline juce::String findBrokenPromise (const DeliveredFileCheck& check)
{
    if (check.code.isNotEmpty() && ! isValidIsrc (check.code))
        return "the file's code is empty or valid";

    if (check.passed() && ! (check.codes.has_value() && check.code.isNotEmpty()))
        return "a file that passes carries a valid code";

    return {};
}

/** In a fuzz target: ends the process on a broken promise, which libFuzzer keeps as a crash. */
inline void stopOnBrokenPromise (const juce::String& brokenPromise)
{
    if (brokenPromise.isNotEmpty())
    {
        std::fprintf (stderr, "Broken promise: %s\n", brokenPromise.toRawUTF8());
        std::abort();
    }
}
