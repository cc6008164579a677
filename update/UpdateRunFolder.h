#pragma once

#include <juce_core/juce_core.h>

/** A folder of its own for the files of one update: created fresh under a parent folder with a
    random name, readable by this user only, and removed with everything in it when this object
    goes away, unless an installer started from it still needs it.
*/
class UpdateRunFolder
{
public:
    explicit UpdateRunFolder (const juce::File& parent);
    ~UpdateRunFolder();

    /** Empty when the folder could not be created. */
    const juce::File& get() const noexcept    { return folder; }

    /** The installer runs from the folder: it stays, until removeStale finds it a day later. */
    void keep() noexcept    { kept = true; }

    /** Removes the update folders under parent, with everything in them, that nothing has changed
        for more than a day before now.
    */
    static void removeStale (const juce::File& parent, juce::Time now);

private:
    juce::File folder;
    bool kept = false;

    JUCE_DECLARE_NON_COPYABLE (UpdateRunFolder)
};
