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

/** The loop that every audio copy runs: blocks of copyBlockFrames frames (only the last one
    shorter). The progress (0 to 1) is reported before the first block and after each one;
    shouldStop is asked before each block, so a stop takes effect after the block under way.
*/
CopyOutcome copyInBlocks (juce::int64 numFrames,
                          const std::function<bool (juce::int64 startFrame, juce::int64 numFramesInBlock)>& copyBlock,
                          const std::function<void (double)>& reportProgress,
                          const std::function<bool()>& shouldStop);

/** Copies all of the reader's frames to the writer, converting samples as the writer needs. Fails
    within a megabyte of the first read for which the reader's file gave less than it held (see
    hasReadAllAudio), rather than writing the silence that JUCE's reader puts in place of the
    missing audio.
*/
CopyOutcome copyAudio (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop);
