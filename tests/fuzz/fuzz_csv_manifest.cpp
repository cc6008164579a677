// A batch manifest as the album window and batch read it, its paths resolved against a fixed folder.
#include "release/CsvManifest.h"
#include "tests/support/FuzzExpect.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto manifest = CsvManifest::parse (juce::MemoryBlock (data, size), juce::File ("/deliveries/album"));
    const auto lineCount = 1 + std::count (data, data + size, '\n');
    int previousLine = 1;

    fuzzExpect (manifest.problem.isEmpty() || manifest.rows.empty(), "a refused manifest has no rows");

    for (const auto& row : manifest.rows)
    {
        fuzzExpect (row.lineNumber >= previousLine && row.lineNumber <= lineCount, "rows stand on the manifest's lines, in order");
        fuzzExpect (row.problem.isNotEmpty() || (row.source != juce::File() && row.destination != juce::File()),
                    "a usable row has its source and its destination");
        previousLine = row.lineNumber;
    }

    return 0;
}
