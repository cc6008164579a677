// A batch manifest as the album window and batch read it, its paths resolved against a fixed folder.
#include "tests/support/ReaderPromises.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes (data, size);
    stopOnBrokenPromise (findBrokenPromise (CsvManifest::parse (bytes, juce::File ("/deliveries/album")), bytes));
    return 0;
}
