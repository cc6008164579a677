// Opening a file and reading the code it carries, then its audio, as the open button and the copy do.
#include "tests/support/FuzzInput.h"
#include "wavfile/WavFileOpening.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = writeFuzzInput (data, size, "input.wav");
    auto opening = WavFileOpening::open (file);

    // The copy reads every channel; absurd channel counts are the writer's to refuse.
    if (opening.reader != nullptr && opening.reader->numChannels <= 64)
    {
        auto& reader = *opening.reader;
        const auto frames = (int) juce::jmin ((juce::int64) 4096, reader.lengthInSamples);
        juce::AudioBuffer<float> buffer ((int) reader.numChannels, juce::jmax (1, frames));
        reader.read (&buffer, 0, frames, 0, true, true);
    }

    return 0;
}
