#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

enum class CopyOutcome
{
    completed,
    stopped,
    failed
};

/** The most bytes an audio copy moves between two looks at a stop request, whatever the file's
    format: a cancel takes effect well within a second even on slow storage.
*/
constexpr juce::int64 copyStepBytes = 4 << 20;

/** The loop that every audio copy runs: total units (frames or bytes) in steps of stepSize (only
    the first, when firstStepSize is smaller, and the last one shorter). The progress (0 to 1) is
    reported before the first step and after each one; shouldStop is asked before each step, so a
    stop takes effect after the step under way.
*/
CopyOutcome copyInSteps (juce::int64 total, juce::int64 stepSize,
                         const std::function<bool (juce::int64 start, juce::int64 count)>& copyStep,
                         const std::function<void (double)>& reportProgress,
                         const std::function<bool()>& shouldStop,
                         juce::int64 firstStepSize = 0);

/** Copies all of the reader's frames to the writer, converting samples as the writer needs, in
    steps of at most copyStepBytes of the source. Fails with the first step for which the reader's
    file gave less than it held (see hasReadAllAudio), rather than writing the silence that JUCE's
    reader puts in place of the missing audio.
*/
CopyOutcome copyAudio (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer,
                       const std::function<void (double)>& reportProgress,
                       const std::function<bool()>& shouldStop);
