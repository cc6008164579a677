#pragma once

#include <juce_core/juce_core.h>

/** The fuzzer's bytes as a file with the given name in a folder of this process's own,
    rewritten for every input (the code under test reads files, not memory).
*/
inline juce::File writeFuzzInput (const uint8_t* data, size_t size, const juce::String& fileName)
{
    static const auto folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getNonexistentChildFile ("corvana-fuzz", {}, false);
        f.createDirectory();
        return f;
    }();

    const auto file = folder.getChildFile (fileName);
    file.replaceWithData (data, size);
    return file;
}
