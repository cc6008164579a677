#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

enum class CopyOutcome
{
    completed,
    stopped,
    failed
};

/** Frames copied per block; the progress moves once per block. */
constexpr juce::int64 copyBlockFrames = 1 << 20;

/** Copies all of the reader's frames to the writer, block by block. The progress (0 to 1) is
    reported before the first block and after each one; shouldStop is asked before each block.
*/
CopyOutcome copyAudio (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop);
