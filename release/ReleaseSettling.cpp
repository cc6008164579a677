#include "release/ReleaseSettling.h"

#include "wavwrite/DurableRename.h"

#include <array>

using namespace juce;

namespace
{
    // "either": the copy or the old file, which cannot be told apart and need not be: the only name
    // left is the destination's, so that there is nothing left to do for it.
    enum class Holds { nothing, copy, old, either, stranger };

    struct Name
    {
        File file;
        FileIdentity identity;
        Holds holds = Holds::nothing;

        bool isFile() const noexcept    { return identity.isFile(); }
    };

    /** What a planned copy's names hold now. */
    struct Names
    {
        Name temporary, destination, old;
        String doubt;   // why what a name holds cannot be told

        std::array<Name*, 3> all() noexcept    { return { &destination, &old, &temporary }; }
    };

    Holds byNumber (const Name& name, const PlannedCopy& plan)
    {
        if (name.identity.isSameFileAs (plan.copy))
            return Holds::copy;

        return plan.replacesFile() && name.identity.isSameFileAs (plan.previous) ? Holds::old : Holds::stranger;
    }

    /** Where numbers don't last, the names say where the save had got to (no names are swapped
        there), and the sizes confirm it. Two names lead to one file only after the hard link that a
        rename without replacing takes on file systems that refuse the flag: the number tells that at
        any one moment.
    */
    void tellByPlace (Names& names, const PlannedCopy& plan)
    {
        auto& temporary = names.temporary;
        auto& destination = names.destination;
        auto& old = names.old;
        const auto sized = [] (const Name& name, const FileIdentity& planned) { return name.identity.size == planned.size; };
        const auto same = [] (const Name& a, const Name& b) { return a.identity.isSameFileAs (b.identity); };
        const auto asOld = [&] (const Name& name) { return sized (name, plan.previous) ? Holds::old : Holds::stranger; };
        const auto asCopy = [&] (const Name& name) { return sized (name, plan.copy) ? Holds::copy : Holds::stranger; };

        if (temporary.isFile())
            temporary.holds = asCopy (temporary);

        const auto copyUnmoved = temporary.holds == Holds::copy;

        if (destination.isFile() && old.isFile() && same (destination, old))
        {
            destination.holds = old.holds = asOld (destination);
        }
        else if (destination.isFile() && copyUnmoved && same (temporary, destination))
        {
            destination.holds = Holds::copy;

            if (old.isFile())
                old.holds = asOld (old);
        }
        else if (destination.isFile() && copyUnmoved)
        {
            // Nothing has moved: the destination holds what it held, and a file under the old name
            // took it after the plan was made.
            destination.holds = plan.replacesFile() ? asOld (destination) : Holds::stranger;

            if (old.isFile())
                old.holds = destination.holds == Holds::old ? Holds::stranger : asOld (old);
        }
        else
        {
            if (old.isFile())
                old.holds = asOld (old);

            if (! destination.isFile())
                return;

            if (old.holds == Holds::old || ! plan.replacesFile())
                destination.holds = asCopy (destination);
            else if (sized (destination, plan.copy) != sized (destination, plan.previous))
                destination.holds = sized (destination, plan.copy) ? Holds::copy : Holds::old;
            else
                destination.holds = sized (destination, plan.copy) ? Holds::either : Holds::stranger;
        }
    }

    Names look (const PlannedCopy& plan)
    {
        Names names;
        names.temporary.file = plan.temporary;
        names.destination.file = plan.destination;
        names.old.file = plan.old;

        for (auto* name : names.all())
        {
            if (name->file == File())
                continue;

            name->identity = FileIdentity::of (name->file);

            if (name->identity.kind == FileIdentity::Kind::unknown)
                names.doubt = "cannot look at " + name->file.getFullPathName() + ": " + name->identity.reason;
            else if (name->identity.kind == FileIdentity::Kind::other || (plan.numbersLast && name->isFile()))
                name->holds = name->isFile() ? byNumber (*name, plan) : Holds::stranger;
        }

        if (! plan.numbersLast && names.doubt.isEmpty())
            tellByPlace (names, plan);

        return names;
    }

    /** Gives the destination back the file it held, wherever that is now; false when it could not. */
    bool putBack (Names& names, StringArray& troubles)
    {
        auto& destination = names.destination;

        if (destination.holds == Holds::either)
            return true;

        const auto all = names.all();
        const auto old = std::find_if (all.begin(), all.end(), [] (const Name* name) { return name->holds == Holds::old; });

        if (old == all.end())
        {
            troubles.add ("the file that " + destination.file.getFullPathName() + " held is under none of its names");
            return false;
        }

        if (*old == &destination)
            return true;

        const auto& from = (*old)->file;

        if (destination.holds != Holds::copy && destination.holds != Holds::nothing)
        {
            troubles.add (destination.file.getFullPathName() + " holds a file this save did not write, and the file it held is "
                          + from.getFullPathName());
            return false;
        }

        // Over the copy in one step, so that the name is never missing; onto a free name only if still free.
        const auto renamed = destination.holds == Holds::copy ? DurableRename::renameOver (from, destination.file, false)
                                                              : DurableRename::renameNoReplace (from, destination.file);

        if (renamed.failed())
        {
            troubles.add (destination.file.getFullPathName() + " could not get its file back from " + from.getFullPathName()
                          + (renamed.getErrorMessage().isEmpty() ? String() : ": " + renamed.getErrorMessage()));
            return false;
        }

        destination.holds = Holds::old;
        (*old)->holds = Holds::nothing;
        return true;
    }

    /** Removes every name of the plan that holds the copy or the old file, but the destination's
        when it holds what stays.
    */
    void removeLeftovers (Names& names, Holds staying, StringArray& troubles)
    {
        for (auto* name : names.all())
        {
            const auto isLeftover = name->holds == Holds::copy || name->holds == Holds::old;

            if (isLeftover && ! (name == &names.destination && name->holds == staying) && ! name->file.deleteFile())
                troubles.add (name->file.getFullPathName() + " could not be removed");
        }
    }

    void flushFolders (const Array<File>& folders)
    {
        // Some file systems cannot flush a folder; the names are right either way.
        for (const auto& folder : folders)
            DurableRename::flushFolder (folder);
    }

    /** The destinations' folders; those that are not there are said in the troubles. */
    template <typename Copy>
    Array<File> findFolders (const std::vector<Copy>& copies, StringArray& troubles)
    {
        Array<File> folders;

        for (const auto& copy : copies)
            folders.addIfNotAlreadyThere (copy.destination.getParentDirectory());

        // A folder on a disk that is not connected looks empty: nothing of it can be judged.
        for (const auto& folder : folders)
            if (! folder.isDirectory())
                troubles.add ("the folder " + folder.getFullPathName() + " is not there");

        return folders;
    }
}

Settlement settleRelease (const std::vector<PlannedCopy>& copies)
{
    Settlement settlement;
    auto& troubles = settlement.troubles;
    const auto folders = findFolders (copies, troubles);

    std::vector<Names> found;

    for (const auto& copy : copies)
    {
        found.push_back (look (copy));

        if (found.back().doubt.isNotEmpty())
            troubles.add (found.back().doubt);
    }

    if (! troubles.isEmpty())
        return settlement;

    const auto holding = [&found] (Holds holds)
    {
        return (size_t) std::count_if (found.begin(), found.end(), [holds] (const Names& names) { return names.destination.holds == holds; });
    };

    // A destination left alone that could hold either file decides nothing: its copy has settled already.
    const auto inPlace = holding (Holds::copy), settledAlready = holding (Holds::either);
    const auto finished = inPlace > 0 && inPlace + settledAlready == found.size();
    using Outcome = Settlement::Outcome;
    settlement.outcome = finished ? Outcome::finished : settledAlready == found.size() ? Outcome::settledBefore : Outcome::undone;

    // The copies' names reach the disk before the files they replace go.
    if (finished)
        flushFolders (folders);

    for (size_t i = 0; i < copies.size(); ++i)
    {
        if (finished)
            removeLeftovers (found[i], Holds::copy, troubles);
        else if (! copies[i].replacesFile() || putBack (found[i], troubles))
            removeLeftovers (found[i], Holds::old, troubles);
    }

    flushFolders (folders);
    return settlement;
}

Settlement settleCopiesBeingWritten (const std::vector<CopyBeingWritten>& copies)
{
    Settlement settlement;
    auto& troubles = settlement.troubles;
    const auto folders = findFolders (copies, troubles);

    if (! troubles.isEmpty())
        return settlement;

    for (const auto& copy : copies)
    {
        if (! copy.hasTemporary())
            continue;

        // The number alone tells: the file grew after the journal named it.
        const auto found = FileIdentity::of (copy.temporary);

        if (found.kind == FileIdentity::Kind::unknown)
            troubles.add ("cannot look at " + copy.temporary.getFullPathName() + ": " + found.reason);
        else if (found.isFile() && found.number == copy.number && ! copy.temporary.deleteFile())
            troubles.add (copy.temporary.getFullPathName() + " could not be removed");
    }

    flushFolders (folders);
    return settlement;
}
