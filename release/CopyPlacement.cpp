#include "release/CopyPlacement.h"

#include "release/FreeFileName.h"
#include "wavwrite/DurableRename.h"

using namespace juce;

namespace
{
    struct Rename
    {
        File from, to;
    };

    String withReason (const String& sentence, const Result& result)
    {
        return sentence + (result.getErrorMessage().isEmpty() ? String() : ": " + result.getErrorMessage()) + ".";
    }

    /** Gives the old names back, last rename first; says which could not be. */
    String undo (const std::vector<Rename>& renames)
    {
        String trouble;

        for (auto rename = renames.rbegin(); rename != renames.rend(); ++rename)
            if (DurableRename::renameOver (rename->to, rename->from, false).failed())
                trouble << " " << rename->from.getFullPathName() << " could not get its name back: it is "
                        << rename->to.getFullPathName() << ".";

        return trouble;
    }

    Result putInPlace (const PlacedCopy& placed, const FileSet& reserved, std::vector<Rename>& renames,
                       Array<File>& setAside)
    {
        const auto& destination = placed.destination;
        const auto cannotReplace = "Cannot replace " + destination.getFullPathName();

        if (destination.isDirectory())
            return Result::fail (cannotReplace + ": it is a folder.");

        if (destination.exists())
        {
            const auto aside = freeFileNameBeside (destination, "_old", reserved);

            if (const auto renamed = DurableRename::renameOver (destination, aside, false); renamed.failed())
                return Result::fail (withReason (cannotReplace, renamed));

            renames.push_back ({ destination, aside });
            setAside.add (aside);
        }

        if (const auto renamed = DurableRename::renameOver (placed.copy, destination, false); renamed.failed())
            return Result::fail (withReason (cannotReplace, renamed));

        renames.push_back ({ placed.copy, destination });
        return Result::ok();
    }
}

std::optional<CopyPlacementFailure> placeCopies (const std::vector<PlacedCopy>& copies, const FileSet& reserved)
{
    std::optional<CopyPlacementFailure> failure;
    std::vector<Rename> renames;
    Array<File> setAside;

    // Without the flush, a file system that writes the copies out later than the renames (XFS,
    // NTFS) can lose old files and new ones together in a power cut. A new destination has
    // nothing to lose, as in a single save, and keeps cp's speed.
    for (size_t i = 0; i < copies.size() && ! failure; ++i)
        if (copies[i].destination.exists() && DurableRename::flushToDisk (copies[i].copy).failed())
            failure = CopyPlacementFailure { (int) i, "Error writing file: " + copies[i].destination.getFullPathName() + "." };

    for (size_t i = 0; i < copies.size() && ! failure; ++i)
        if (const auto placed = putInPlace (copies[i], reserved, renames, setAside); placed.failed())
            failure = CopyPlacementFailure { (int) i, placed.getErrorMessage() };

    if (failure)
    {
        failure->error << undo (renames);

        for (const auto& placed : copies)
            placed.copy.deleteFile();

        return failure;
    }

    // The new names are on the disk once the folders are; some file systems cannot flush a
    // folder, and the copies are in place either way.
    Array<File> folders;
    FileSet listedFolders;

    for (const auto& placed : copies)
        if (const auto folder = placed.destination.getParentDirectory(); listedFolders.add (folder))
            folders.add (folder);

    for (const auto& folder : folders)
        DurableRename::flushFolder (folder);

    for (const auto& old : setAside)
        old.deleteFile();

    return {};
}
