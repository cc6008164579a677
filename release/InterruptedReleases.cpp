/*
 * Settles the release saves that were interrupted, using the journals in the user's folder.
 * settleInterruptedReleases lists the finished journals in name order and takes hold of each one
 * that no other process holds. It passes each held journal to settle, which reads it with
 * ReleaseJournal and skips it when no destination lies under the given folder. Otherwise settle
 * undoes or finishes the save through settleRelease or settleCopiesBeingWritten. A settled journal
 * is removed and described in one line, while an unsettled one stays on disk and its message names
 * where. Old temporary journals are then taken over and removed.
 */
#include "release/InterruptedReleases.h"

#include "release/HeldJournal.h"
#include "release/ReleaseJournal.h"
#include "release/ReleaseSettling.h"

using namespace juce;

namespace
{
    // A temporary journal younger than this may still be on its way to its name.
    const auto partialJournalAge = RelativeTime::minutes (1);

    // Joins names as prose: {"a"} gives "a", {"a", "b", "c"} gives "a, b and c", and an empty
    // array gives an empty string.
    String joinNames (const StringArray& names)
    {
        if (names.size() < 2)
            return names.joinIntoString ({});

        StringArray first (names);
        first.remove (first.size() - 1);
        return first.joinIntoString (", ") + " and " + names[names.size() - 1];
    }

    String describe (const Array<File>& destinations)
    {
        StringArray folders;

        // Several destinations in one folder name that folder only once.
        for (const auto& destination : destinations)
            folders.addIfNotAlreadyThere (destination.getParentDirectory().getFullPathName());

        return "the release saved into " + joinNames (folders);
    }

    String countFiles (size_t count)
    {
        // One file reads "its file" and three read "its 3 files", to fit the messages built in
        // settle.
        return count == 1 ? String ("its file") : "its " + String ((int) count) + " files";
    }

    SettledRelease notSettled (const HeldJournal& journal, const String& what)
    {
        // The journal's full path ends the message, so the user can find the file that was kept.
        return { false, "Not settled: " + what + ". Its journal stays in " + journal.getFile().getFullPathName() + "." };
    }

    bool touches (const Array<File>& destinations, const File& folder)
    {
        // An empty folder means no filter, so every release counts as touching it.
        return folder == File() || std::any_of (destinations.begin(), destinations.end(), [&folder] (const File& destination)
                                                { return destination.isAChildOf (folder); });
    }

    template <typename Copy>
    Array<File> destinationsOf (const std::vector<Copy>& copies)
    {
        Array<File> destinations;

        for (const auto& copy : copies)
            destinations.add (copy.destination);

        return destinations;
    }

    std::optional<SettledRelease> settle (HeldJournal& journal, const File& folder)
    {
        MemoryBlock text;

        if (! journal.read (text))
            return notSettled (journal, "the journal of an interrupted release cannot be read");

        const auto reading = ReleaseJournal::read (text);

        if (reading.problem.isNotEmpty())
            return notSettled (journal, "the journal of an interrupted release cannot be read: " + reading.problem);

        // A journal of a save interrupted while its copies were written names no plan.
        const auto& copies = reading.copies;
        const auto destinations = copies.empty() ? destinationsOf (reading.copiesBeingWritten) : destinationsOf (copies);

        // Nothing is returned and nothing is touched, so no entry is added and the journal stays
        // on disk.
        if (! touches (destinations, folder))
            return {};

        const auto settlement = copies.empty() ? settleCopiesBeingWritten (reading.copiesBeingWritten) : settleRelease (copies);
        const auto release = describe (destinations);

        // The journal is kept when any trouble remains, so a later call finds it again.
        if (! settlement.isSettled())
            return notSettled (journal, release + " was interrupted, and " + settlement.troubles.joinIntoString ("; "));

        // The journal is removed only once settling succeeded; if the removal fails, its error is
        // reported and the release counts as not settled.
        if (const auto removed = journal.remove(); removed.failed())
            return SettledRelease { false, removed.getErrorMessage() };

        // With one destination the finished message reads "its file was in place"; with three it
        // reads "its 3 files were in place".
        const auto size = (size_t) destinations.size();

        switch (settlement.outcome)
        {
            case Settlement::Outcome::finished:
                return SettledRelease { true, "Finished: " + release + " was interrupted once " + countFiles (size)
                                                  + (size == 1 ? " was" : " were") + " in place; the save is now complete." };
            case Settlement::Outcome::settledBefore:
                return SettledRelease { true, "Settled: " + release + " was interrupted once it was put in order; nothing was left to do." };
            case Settlement::Outcome::undone:
                // An undone save gets its message after the switch.
                break;
        }

        return SettledRelease { true, "Undone: " + release + " was interrupted; " + countFiles (size)
                                          + (size == 1 ? " is as it was." : " are as they were.") };
    }
}

std::vector<SettledRelease> settleInterruptedReleases (const File& folder)
{
    std::vector<SettledRelease> settled;
    // An empty File means the folder is missing or not private, and then there is nothing to
    // settle.
    const auto journals = HeldJournal::findUserFolder();

    if (journals == File())
        return settled;

    auto files = journals.findChildFiles (File::findFiles, false, "*" + String (HeldJournal::journalSuffix));
    // Journals are settled, and their entries returned, in the order of their full paths.
    files.sort();

    // takeOver gives null for a journal that a running save holds, so that save is left alone.
    for (const auto& file : files)
        if (const auto journal = HeldJournal::takeOver (file))
            if (auto release = settle (*journal, folder))
                settled.push_back (std::move (*release));

    // Nothing was renamed by the save that left one: its journal never took its name.
    for (const auto& file : journals.findChildFiles (File::findFiles, false, "*" + String (HeldJournal::partialSuffix)))
        if (file.getLastModificationTime() < Time::getCurrentTime() - partialJournalAge)
            if (const auto partial = HeldJournal::takeOver (file))
                partial->remove();

    return settled;
}
