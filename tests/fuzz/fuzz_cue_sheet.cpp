// A CUE sheet as the album window and batch read it, its names resolved against a fixed folder.
#include "release/CueSheet.h"
#include "tests/support/FuzzExpect.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto sheet = CueSheet::parse (juce::MemoryBlock (data, size), juce::File ("/deliveries/album"));
    const auto lineCount = 1 + std::count (data, data + size, '\n');

    fuzzExpect (sheet.problem.isEmpty() || sheet.rows.empty(), "a refused sheet has no rows");

    for (const auto& row : sheet.rows)
    {
        fuzzExpect (row.lineNumber >= 1 && row.lineNumber <= lineCount, "a row's line is one of the sheet's");
        fuzzExpect (row.problem.isNotEmpty() || row.source != juce::File(), "a usable row has its file");
    }

    return 0;
}
