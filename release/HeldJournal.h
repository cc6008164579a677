#pragma once

#include <juce_core/juce_core.h>

/** A release save's journal file in this user's folder of journals, held by this process for as
    long as the object lives: another process looking for interrupted releases leaves a held journal
    alone (Linux: a lock on it; Windows: a handle open that lets others do nothing but rename or
    delete it). A process that ends, however it ends, lets go of its journals.

    The user's folder is $XDG_STATE_HOME/Corvana/releases (~/.local/state when that is unset or not
    absolute) on Linux, and Corvana\releases in the local application data folder on Windows,
    private to the user as the update folders are.
*/
class HeldJournal
{
public:
    ~HeldJournal();

    /** Writes a new journal into the user's folder, which is made when missing. The text goes under
        a temporary name first (ending in partialSuffix) and reaches the disk there; then it is
        renamed to a name of its own ending in journalSuffix, and the folder reaches the disk too. A
        crash on the way leaves no journal, or a whole one. Null, and the reason in result, when it fails.
    */
    static std::unique_ptr<HeldJournal> create (const juce::MemoryBlock& text, juce::Result& result);

    /** Replaces the text: a new journal is written as create() writes one, and then this one is
        removed, so that there is always a whole journal of the save. The removal reaches the disk
        with the next flush of the folder (the next journal's, or remove()).
    */
    juce::Result replace (const juce::MemoryBlock& text);

    /** Takes hold of a journal, or of a temporary one, that no process holds; null while one does,
        or when it is gone.
    */
    static std::unique_ptr<HeldJournal> takeOver (const juce::File& file);

    /** The text, read through the hold; false when it cannot be read. */
    bool read (juce::MemoryBlock& text) const;

    /** Removes the journal and flushes its folder; the object then holds nothing. */
    juce::Result remove();

    const juce::File& getFile() const noexcept    { return file; }

    /** The user's folder, when it exists and is private; an empty File otherwise. */
    static juce::File findUserFolder();

    static constexpr const char* journalSuffix = ".journal";
    static constexpr const char* partialSuffix = ".partial";

private:
    struct Hold;
    struct LetGo { void operator() (Hold*) const noexcept; };
    using HoldPointer = std::unique_ptr<Hold, LetGo>;

    HeldJournal (const juce::File& file, HoldPointer hold);

    // Platform parts, in native/HeldJournal_*.cpp.
    static juce::File getUserBase();
    static HoldPointer createHeld (const juce::File& file, const juce::MemoryBlock& text, juce::Result& result);
    static HoldPointer tryToHold (const juce::File& file);
    static bool readHeld (const Hold& hold, juce::MemoryBlock& text);
    static juce::Result removeHeld (const juce::File& file, HoldPointer hold);

    static juce::File getUserFolder (bool create);

    juce::File file;
    HoldPointer hold;

    JUCE_DECLARE_NON_COPYABLE (HeldJournal)
};
