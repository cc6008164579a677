#include "release/CopyPlacement.h"

#include "release/FreeFileName.h"
#include "release/HeldJournal.h"
#include "release/ReleaseJournal.h"
#include "release/ReleaseSettling.h"
#include "wavwrite/DurableRename.h"

using namespace juce;

namespace
{
    // A rename aside whose free name another program keeps taking gives up after this many.
    constexpr int maxAsideAttempts = 10;

    String cannotReplace (const File& destination, const Result& result)
    {
        // A refused rename onto the destination means that something took its name meanwhile, or
        // that it is no plain file, which is never set aside.
        const auto reason = destination.isDirectory()      ? String ("it is a folder")
                          : destination.isSymbolicLink()   ? String ("it is a link, which a release's save does not replace")
                          : destination.exists()           ? String ("another file took its name during the save")
                                                           : result.getErrorMessage();

        return "Cannot replace " + destination.getFullPathName() + (reason.isEmpty() ? String() : ": " + reason) + ".";
    }

    std::vector<PlannedCopy> plan (const std::vector<PlacedCopy>& copies, const FileSet& reserved)
    {
        std::vector<PlannedCopy> planned;
        auto taken = reserved;

        for (const auto& placed : copies)
        {
            PlannedCopy copy;
            copy.temporary = placed.copy;
            copy.destination = placed.destination;
            copy.copy = FileIdentity::of (placed.copy);
            copy.numbersLast = FileIdentity::lastsIn (placed.destination.getParentDirectory());

            // Only a file is set aside; anything else at the name refuses the copy's rename later.
            if (const auto existing = FileIdentity::of (placed.destination); existing.isFile())
            {
                copy.previous = existing;
                copy.old = freeFileNameBeside (placed.destination, "_old", taken);
                taken.add (copy.old);
            }

            planned.push_back (copy);
        }

        return planned;
    }

    /** Renames the destination aside, under the next free name whenever the planned one is taken
        meanwhile: the journal says each new name before it is used.
    */
    Result setAside (std::vector<PlannedCopy>& planned, size_t index, const FileSet& reserved, HeldJournal& journal)
    {
        auto& copy = planned[index];

        for (int attempt = 0;; ++attempt)
        {
            const auto renamed = DurableRename::renameNoReplace (copy.destination, copy.old);

            if (renamed.wasOk() || ! copy.old.exists() || attempt + 1 >= maxAsideAttempts)
                return renamed;

            auto taken = reserved;

            for (const auto& other : planned)
                taken.add (other.old);

            const auto takenName = copy.old;
            copy.old = freeFileNameBeside (copy.destination, "_old", taken);

            if (journal.replace (ReleaseJournal::write (planned)).failed())
                return Result::fail (takenName.getFullPathName() + " was taken during the save, and the journal could not name another");
        }
    }

    Result putInPlace (std::vector<PlannedCopy>& planned, size_t index, const FileSet& reserved, HeldJournal& journal)
    {
        const auto& copy = planned[index];

        if (! copy.replacesFile())
        {
            const auto renamed = DurableRename::renameNoReplace (copy.temporary, copy.destination);
            return renamed.wasOk() ? renamed : Result::fail (cannotReplace (copy.destination, renamed));
        }

        // Swapped, the old file is under the temporary name, where the end of the save removes it.
        if (copy.numbersLast && DurableRename::exchange (copy.temporary, copy.destination).wasOk())
            return Result::ok();

        if (const auto setAsideResult = setAside (planned, index, reserved, journal); setAsideResult.failed())
            return Result::fail ("Cannot replace " + copy.destination.getFullPathName()
                                 + (setAsideResult.getErrorMessage().isEmpty() ? String() : ": " + setAsideResult.getErrorMessage()) + ".");

        const auto renamed = DurableRename::renameNoReplace (copy.temporary, copy.destination);
        return renamed.wasOk() ? renamed : Result::fail (cannotReplace (copy.destination, renamed));
    }

    /** Removes the copies, and then the journal that names them, unless a copy stays. */
    void removeCopies (const std::vector<PlacedCopy>& copies, HeldJournal& journal)
    {
        bool allGone = true;

        for (const auto& placed : copies)
            allGone = placed.copy.deleteFile() && allGone;

        if (allGone)
            journal.remove();
    }
}

std::optional<CopyPlacementFailure> placeCopies (const std::vector<PlacedCopy>& copies, const FileSet& reserved,
                                                 HeldJournal& journal)
{
    // Without the flush, a file system that writes the copies out later than the renames (XFS,
    // NTFS) can lose old files and new ones together in a power cut; a new destination's copy must
    // be whole before the release counts as saved.
    for (size_t i = 0; i < copies.size(); ++i)
    {
        if (DurableRename::flushToDisk (copies[i].copy).failed())
        {
            removeCopies (copies, journal);
            return CopyPlacementFailure { (int) i, "Error writing file: " + copies[i].destination.getFullPathName() + "." };
        }
    }

    auto planned = plan (copies, reserved);

    if (const auto written = journal.replace (ReleaseJournal::write (planned)); written.failed())
    {
        removeCopies (copies, journal);
        return CopyPlacementFailure { 0, written.getErrorMessage() };
    }

    std::optional<CopyPlacementFailure> failure;

    for (size_t i = 0; i < planned.size() && ! failure; ++i)
        if (const auto placed = putInPlace (planned, i, reserved, journal); placed.failed())
            failure = CopyPlacementFailure { (int) i, placed.getErrorMessage() };

    // Finished when all are in place, undone otherwise.
    const auto settlement = settleRelease (planned);

    if (settlement.isSettled())
    {
        // Settled, the release is whole without its journal; one that stays is settled again later.
        journal.remove();
    }
    else if (failure)
    {
        failure->error << " Not everything could be given back: " << settlement.troubles.joinIntoString ("; ")
                       << ". The journal " << journal.getFile().getFullPathName()
                       << " keeps the plan: Corvana's next start, or corvana-cli recover, settles it.";
    }

    return failure;
}
