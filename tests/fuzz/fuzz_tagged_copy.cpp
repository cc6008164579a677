// A whole save of the fuzzer's bytes as the source: its tags taken, the copy written and tagged.
#include "editor/WavFileOpening.h"
#include "tests/fuzz/FuzzInput.h"
#include "wavwrite/TaggedCopyJob.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto source = writeFuzzInput (data, size, "source.wav");

    // The window only saves a file that it could open.
    if (WavFileOpening::open (source).reader == nullptr)
        return 0;

    TaggedCopyJob job (source, "GBABC2400001");
    auto result = job.prepare();

    if (result.wasOk())
        result = job.createTemporaryFile (source.getSiblingFile ("copy.wav"));

    if (result.wasOk())
        result = job.copy ([] (double) {}, [] { return false; });

    if (result.wasOk())
        job.finish();

    return 0;
}
