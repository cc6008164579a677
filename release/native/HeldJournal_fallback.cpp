/*
 * Keeps the release's journal as a plain file where no lock is available. A hold only remembers
 * the file, so holding it shuts nobody else out.
 */
#include "release/HeldJournal.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

/** Nothing is held here: the journal is only a file. */
struct HeldJournal::Hold
{
    File file;
};

void HeldJournal::LetGo::operator() (Hold* hold) const noexcept
{
    delete hold;
}

File HeldJournal::getUserBase()
{
    return File::getSpecialLocation (File::userApplicationDataDirectory);
}

HeldJournal::HoldPointer HeldJournal::createHeld (const File& file, const MemoryBlock& text, Result& result)
{
    // An existing file gives no hold, and neither does a write that fails; replaceWithData writes
    // the whole text at once.
    if (file.exists() || ! file.replaceWithData (text.getData(), text.getSize()))
    {
        result = Result::fail ("Cannot write the release's journal " + file.getFullPathName() + ".");
        return nullptr;
    }

    result = Result::ok();
    return HoldPointer (new Hold { file });
}

HeldJournal::HoldPointer HeldJournal::tryToHold (const File& file)
{
    // Any existing file is held, since there is no lock to take first.
    return file.existsAsFile() ? HoldPointer (new Hold { file }) : nullptr;
}

bool HeldJournal::readHeld (const Hold& hold, MemoryBlock& text)
{
    return hold.file.loadFileAsData (text);
}

Result HeldJournal::removeHeld (const File& file, HoldPointer)
{
    return file.deleteFile() ? Result::ok() : Result::fail ({});
}

#endif
