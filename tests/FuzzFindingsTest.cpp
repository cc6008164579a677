#include "editor/WavFileOpening.h"

#include <gtest/gtest.h>

using namespace juce;

// Inputs the fuzzers once crashed on; the sanitizer build of the tests watches them.
TEST (FuzzFindings, DamagedWavFilesOpenSafely)
{
    const auto folder = File (CORVANA_SOURCE_DIR).getChildFile ("tests/fixtures/fuzz");

    for (const auto& entry : RangedDirectoryIterator (folder, false, "*.wav"))
    {
        const auto opening = WavFileOpening::open (entry.getFile());

        if (opening.reader != nullptr)
        {
            AudioBuffer<float> buffer ((int) jmin (64u, opening.reader->numChannels), 4096);
            opening.reader->read (&buffer, 0, 4096, 0, true, true);
        }

        SUCCEED() << entry.getFile().getFileName();
    }
}
