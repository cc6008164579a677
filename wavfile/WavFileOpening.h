#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** What opening a chosen file gave: a reader and the code the file carries, or why
    there is none.
*/
struct WavFileOpening
{
    enum class Outcome
    {
        opened,
        notAFile,       // ignored without a message
        notWavName,     // ignored without a message
        unreadable      // "Error opening file: ..."
    };

    Outcome outcome = Outcome::notAFile;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::String isrc;

    /** Opens the file the way the open button does: only names ending in ".wav" (any case),
        read with JUCE's WAV reader. The code comes from the axml chunk alone; a code found
        only in the INFO list or in an ID3 tag is not the file's code.
    */
    static WavFileOpening open (const juce::File& file);

    /** Whether the name ends in ".wav" (any case): the only files the window opens. */
    static bool hasWavFileName (const juce::File& file);
};

/** "Error opening file: NAME." */
juce::String getOpenErrorText (const juce::File& file);
