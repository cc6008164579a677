#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>

/** Every file and folder below the folder, by its path from there, with each file's bytes: to
    see that a failed save changed nothing, names and contents.
*/
inline std::map<juce::String, std::string> folderContents (const juce::File& folder)
{
    std::map<juce::String, std::string> contents;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData (bytes);
        contents[entry.getFile().getRelativePathFrom (folder)] = bytes.isEmpty() ? std::string()
                                                                                 : std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    return contents;
}

/** A fresh folder under the temporary folder, removed with everything in it when the test ends. */
class ScopedTempFolder
{
public:
    ScopedTempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("corvana-test", {}, false))
    {
        folder.createDirectory();
    }

    ~ScopedTempFolder()    { folder.deleteRecursively(); }

    const juce::File& get() const noexcept    { return folder; }
    juce::File getChildFile (const juce::String& name) const    { return folder.getChildFile (name); }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedTempFolder)
};
