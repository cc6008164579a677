#pragma once

#include "release/WavFileCodes.h"

#include <optional>

/** What one delivered file carries and what is wrong with it: the same valid code in its three
    places (axml, INFO ISRC, ID3 TSRC), whole RIFF or RF64 framing, and one occurrence of each place,
    of the format and of the audio (findChunkAmbiguities; one TSRC frame of one value), so that every
    reader reads the same code and audio. A file whose code another tool wrote into one place only
    is read and said to be so, not refused.
*/
struct DeliveredFileCheck
{
    juce::File file;
    std::optional<WavFileCodes> codes;  // none when the file does not open as a WAV file
    bool isRF64 = false;
    juce::String code;                  // normalised: axml's if valid, else INFO's, else ID3's; empty without a valid one
    juce::StringArray failures;         // one phrase each, without a full stop
    juce::StringArray warnings;         // damage read through (getMissingPadWarnings), not a failure

    bool passed() const noexcept    { return failures.isEmpty(); }

    static DeliveredFileCheck check (const juce::File& file);
};
