#pragma once

#include <juce_core/juce_core.h>

#include <taglib/tiostream.h>

/** A file's full path in the form TagLib opens files by, alive as long as this object: wide
    characters on Windows, where TagLib reads a narrow name in the ANSI code page (which cannot
    hold every name), and UTF-8 elsewhere.
*/
class TagLibFileName
{
public:
    explicit TagLibFileName (const juce::File& file)  : path (file.getFullPathName()) {}

    operator TagLib::FileName() const
    {
       #if JUCE_WINDOWS
        return path.toWideCharPointer();
       #else
        return path.toRawUTF8();
       #endif
    }

private:
    const juce::String path;
};
