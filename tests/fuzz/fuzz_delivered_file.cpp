// The check of one delivered file, as verify and the album window's Verify… run it.
#include "tests/support/FuzzInput.h"
#include "tests/support/ReaderPromises.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    stopOnBrokenPromise (findBrokenPromise (DeliveredFileCheck::check (writeFuzzInput (data, size, "delivered.wav"))));
    return 0;
}
