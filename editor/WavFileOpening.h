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

/** JUCE's WAV reader for the file, owning its stream, or null when the file cannot be
    read, is not a WAV file JUCE accepts, or has a chunk that claims more than the file
    holds. Its length is the audio the file really holds.
*/
std::unique_ptr<juce::AudioFormatReader> createWavReader (const juce::File& file);

/** False once a reader from createWavReader got less from its file than the file held when it was
    opened (cut short or unreadable since): JUCE's reader goes on with silence instead. True for
    readers made otherwise, which have nothing to tell.
*/
bool hasReadAllAudio (const juce::AudioFormatReader& reader);

/** The code in the reader's axml metadata, as stored (not normalised), or empty. */
juce::String getAxmlIsrc (const juce::AudioFormatReader& reader);

/** "Error opening file: NAME." */
juce::String getOpenErrorText (const juce::File& file);
