#pragma once

#include "wavfile/CarriedTexts.h"
#include "wavfile/RiffChunkList.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** JUCE's WAV reader for the file, reading through a WavTextRepairingStream that it owns, or null
    when the file cannot be read, is not a WAV file JUCE accepts, has a chunk that claims more
    than the file holds, or has more channels in an extensible format than JUCE can number (128).
    Its length is the audio the file really holds.
*/
std::unique_ptr<juce::AudioFormatReader> createWavReader (const juce::File& file);

/** False once a reader from createWavReader got less from its file than the file held when it was
    opened (cut short or unreadable since): JUCE's reader goes on with silence instead. True for
    readers made otherwise, which have nothing to tell.
*/
bool hasReadAllAudio (const juce::AudioFormatReader& reader);

/** The chunks of the file a reader from createWavReader reads, as walked when it was made; null
    for readers made otherwise.
*/
const RiffChunkList* getReaderChunks (const juce::AudioFormatReader& reader);

/** The raw texts of the file a reader from createWavReader reads, before JUCE decoded them; null
    for readers made otherwise.
*/
const CarriedTexts* getReaderCarriedTexts (const juce::AudioFormatReader& reader);

/** The code in the reader's axml metadata, as stored (not normalised), or empty. */
juce::String getAxmlIsrc (const juce::AudioFormatReader& reader);
