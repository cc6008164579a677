/*
 * Picks the message for an unreadable source: a wrong name first, otherwise the open error.
 */
#include "release/SourceErrorText.h"

#include "wavfile/WavFileOpening.h"

using namespace juce;

String getSourceErrorText (const File& file)
{
    if (! WavFileOpening::hasWavFileName (file))
        return "Not a .wav file name: " + file.getFileName() + ".";

    return getOpenErrorText (file);
}
