#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
