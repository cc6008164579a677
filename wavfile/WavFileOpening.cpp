/*
 * Opens a chosen file in order. A missing file stays notAFile, a name without ".wav" gives
 * notWavName, and a reader that cannot be made gives unreadable. Only an opened file takes its
 * code from the reader's metadata.
 */
#include "wavfile/WavFileOpening.h"

#include "wavfile/WavReader.h"

using namespace juce;

String getOpenErrorText (const File& file)
{
    return "Error opening file: " + file.getFileName() + ".";
}

bool WavFileOpening::hasWavFileName (const File& file)
{
    return file.getFileName().endsWithIgnoreCase (".wav");
}

WavFileOpening WavFileOpening::open (const File& file)
{
    WavFileOpening result;

    if (! file.existsAsFile())
        return result;

    if (! hasWavFileName (file))
    {
        result.outcome = Outcome::notWavName;
        return result;
    }

    result.reader = createWavReader (file);

    if (result.reader == nullptr)
    {
        result.outcome = Outcome::unreadable;
        return result;
    }

    result.outcome = Outcome::opened;
    result.isrc = getAxmlIsrc (*result.reader);
    return result;
}
