#include "release/HeldJournal.h"

#include "common/ApplicationInfo.h"
#include "common/PrivateFolder.h"
#include "wavwrite/DurableRename.h"

using namespace juce;

HeldJournal::HeldJournal (const File& heldFile, HoldPointer heldHold)
    : file (heldFile), hold (std::move (heldHold))
{
}

HeldJournal::~HeldJournal() = default;

std::unique_ptr<HeldJournal> HeldJournal::create (const MemoryBlock& text, Result& result)
{
    const auto folder = getUserFolder (true);

    if (folder == File())
    {
        result = Result::fail ("Cannot make the folder for the release's journal in " + getUserBase().getFullPathName() + ".");
        return nullptr;
    }

    // Named by the time first, so that older journals come first in the folder's order.
    const auto now = Time::getCurrentTime();
    const auto journal = folder.getChildFile ("release-" + now.formatted ("%Y%m%d-%H%M%S-") + String (now.getMilliseconds()).paddedLeft ('0', 3)
                                              + "-" + Uuid().toString() + journalSuffix);
    const auto partial = journal.withFileExtension (partialSuffix);
    auto held = createHeld (partial, text, result);

    if (held == nullptr)
        return nullptr;

    if (const auto renamed = DurableRename::renameNoReplace (partial, journal); renamed.failed())
    {
        removeHeld (partial, std::move (held));
        result = Result::fail ("Cannot write the release's journal " + journal.getFullPathName() + ": " + renamed.getErrorMessage() + ".");
        return nullptr;
    }

    // Some file systems cannot flush a folder; the journal is written either way.
    DurableRename::flushFolder (folder);
    result = Result::ok();
    return std::unique_ptr<HeldJournal> (new HeldJournal (journal, std::move (held)));
}

Result HeldJournal::replace (const MemoryBlock& text)
{
    // A journal of its own first, then this one goes: no rename over a file that is held open (which
    // Windows refuses), and a crash in between leaves two journals of one release, which settle alike.
    auto result = Result::ok();
    auto next = create (text, result);

    if (next == nullptr)
        return result;

    // Not flushed: the removal reaches the disk with the folder's next flush, and a power cut before
    // that keeps both journals, which settle alike. A journal per copy of a release makes it count.
    removeHeld (file, std::move (hold));
    file = next->file;
    hold = std::move (next->hold);
    return Result::ok();
}

std::unique_ptr<HeldJournal> HeldJournal::takeOver (const File& journal)
{
    auto held = tryToHold (journal);
    return held != nullptr ? std::unique_ptr<HeldJournal> (new HeldJournal (journal, std::move (held))) : nullptr;
}

bool HeldJournal::read (MemoryBlock& text) const
{
    return hold != nullptr && readHeld (*hold, text);
}

Result HeldJournal::remove()
{
    if (hold == nullptr)
        return Result::ok();

    if (const auto removed = removeHeld (file, std::move (hold)); removed.failed())
        return Result::fail ("Cannot remove the release's journal " + file.getFullPathName() + ": " + removed.getErrorMessage() + ".");

    DurableRename::flushFolder (file.getParentDirectory());
    return Result::ok();
}

File HeldJournal::findUserFolder()
{
    return getUserFolder (false);
}

File HeldJournal::getUserFolder (bool create)
{
    const auto base = getUserBase();
    const StringArray names { ApplicationInfo::name, "releases" };

    // Looking for journals makes no folder.
    if (! create && ! base.getChildFile (names.joinIntoString (File::getSeparatorString())).isDirectory())
        return {};

    return makePrivateFolder (base, names);
}
