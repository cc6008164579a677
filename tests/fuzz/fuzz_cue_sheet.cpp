// A CUE sheet as the album window and batch read it, its names resolved against a fixed folder.
#include "tests/fuzz/LibcueLeakCollector.h"
#include "tests/support/ReaderPromises.h"

namespace
{
    const juce::File folder ("/deliveries/album");
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // libcue's scanner makes the block it keeps for good, and grows it at the second parse; a
    // collector would take it for lost.
    const std::string sheet = "FILE a.wav WAVE\nTRACK 01 AUDIO\nISRC GBABC2400001\nINDEX 01 00:00:00\n";

    for (int i = 0; i < 2; ++i)
        CueSheet::parse (juce::MemoryBlock (sheet.data(), sheet.size()), folder);

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes (data, size);
    CueSheet sheet;

    {
        const LibcueLeakCollector collector;
        sheet = CueSheet::parse (bytes, folder);
    }

    stopOnBrokenPromise (findBrokenPromise (sheet, bytes));
    return 0;
}
