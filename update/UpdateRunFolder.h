#pragma once

#include <juce_core/juce_core.h>

/** A folder of its own for the files of one update: created fresh under a parent folder with a
    random name, readable by this user only, and removed with everything in it when this object
    goes away.
*/
class UpdateRunFolder
{
public:
    explicit UpdateRunFolder (const juce::File& parent);
    ~UpdateRunFolder();

    /** Empty when the folder could not be created. */
    const juce::File& get() const noexcept    { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (UpdateRunFolder)
};
