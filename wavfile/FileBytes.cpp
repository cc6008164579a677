/*
 * Opens the file, seeks and reads into a cleared block; true only when every requested byte
 * arrived.
 */
#include "wavfile/FileBytes.h"

using namespace juce;

bool readFileBytes (const File& file, int64 offset, size_t numBytes, MemoryBlock& destination)
{
    destination.reset();
    FileInputStream input (file);

    return input.openedOk()
        && input.setPosition (offset)
        && input.readIntoMemoryBlock (destination, (ssize_t) numBytes) == numBytes;
}
