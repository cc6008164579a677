// A whole save of the fuzzer's bytes as the source: its tags taken, the copy written and tagged.
#include "tests/support/FuzzInput.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/WriteTaggedCopy.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto source = writeFuzzInput (data, size, "source.wav");

    // The window only saves a file that it could open.
    if (WavFileOpening::open (source).reader != nullptr)
        writeTaggedCopy (source, source.getSiblingFile ("copy.wav"), "GBABC2400001", UnreplacedCopy::remove);

    return 0;
}
