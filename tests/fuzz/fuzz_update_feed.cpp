// The update feed as it arrives from the server: decoded, then read for this product's entry.
#include "update/UpdateFeed.h"
#include "update/UpdateFeedReader.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto text = decodeUpdateFeed (juce::MemoryBlock (data, size)))
        parseUpdateFeed (*text);

    return 0;
}
