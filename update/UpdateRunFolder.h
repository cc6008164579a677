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
        for more than a day before now. Only real folders of this user's that nobody else may read
        go, and nothing a link inside them leads to.
    */
    static void removeStale (const juce::File& parent, juce::Time now);

    /** The folder "Corvana/updates" under base, made when missing, where only this user (and on
        Windows the system and administrators) may change what it holds. Empty when it can't be
        made, or when it is a link or somebody else may change it.
    */
    static juce::File makeUserParent (const juce::File& base);

    /** This user's parent of update folders: makeUserParent of $XDG_CACHE_HOME (~/.cache when that
        is unset or not absolute) on Linux, of the local application data folder on Windows.
    */
    static juce::File getUserParent();

private:
    // Platform parts, in native/UpdateRunFolder_*.cpp.
    static juce::File createPrivateFolder (const juce::File& parent);
    static void removeFolder (const juce::File& folder);
    static void removeFoldersChangedBefore (const juce::File& parent, juce::Time time);
    static juce::File getUserBase();

    static constexpr const char* namePrefix = "corvana-update-";

    juce::File folder;
    bool kept = false;

    JUCE_DECLARE_NON_COPYABLE (UpdateRunFolder)
};
