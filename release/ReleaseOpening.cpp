/*
 * Turns files chosen or dropped into a release's rows. A lone CSV or CUE document is loaded
 * through ReleaseManifest. Any other mix of files and folders becomes one row per plain file, plus
 * one per .wav directly inside each folder. A document mixed with other files, or an opening that
 * yields no rows, sets problem instead.
 */
#include "release/ReleaseOpening.h"

#include "release/ReleaseManifest.h"

using namespace juce;

bool ReleaseOpening::isDocument (const File& file)
{
    return file.hasFileExtension ("csv;cue");
}

bool ReleaseOpening::isRelease (const Array<File>& files)
{
    // Two or more items make a release whatever they are; a single item does only as a folder or a
    // document, so one lone WAV is left to the main window.
    return files.size() > 1 || (files.size() == 1 && (files[0].isDirectory() || isDocument (files[0])));
}

ReleaseOpening ReleaseOpening::openDocument (const File& document)
{
    // A sheet's rows get their destinations when the window asks for the release's folder.
    auto manifest = ReleaseManifest::load (document, {});

    ReleaseOpening opening;
    opening.fromDocument = true;
    opening.rows = std::move (manifest.rows);
    opening.outsideFiles = manifest.outsideFiles;

    // The manifest's own problem takes precedence; the "lists no files" text covers a readable
    // document with no rows.
    if (manifest.problem.isNotEmpty())
        opening.problem = document.getFileName() + ": " + manifest.problem;
    else if (opening.rows.empty())
        opening.problem = document.getFileName() + " lists no files.";

    return opening;
}

ReleaseOpening ReleaseOpening::open (const Array<File>& files)
{
    // A document anywhere in the selection settles the whole opening before any folder is walked:
    // alone it opens, beside anything else it is refused.
    for (const auto& file : files)
    {
        if (isDocument (file))
        {
            if (files.size() == 1)
                return openDocument (file);

            ReleaseOpening opening;
            opening.problem = "A CSV manifest or a CUE sheet opens on its own, without other files: " + file.getFileName() + ".";
            return opening;
        }
    }

    ReleaseOpening opening;

    const auto addRow = [&opening] (const File& source)
    {
        ReleaseRow row;
        row.source = source;
        opening.rows.push_back (row);
    };

    for (const auto& file : files)
    {
        if (file.isDirectory())
        {
            // Not recursive and files only, so WAVs in nested folders are not taken; rows keep the
            // iterator's order and are not sorted here.
            for (const auto& entry : RangedDirectoryIterator (file, false, "*", File::findFiles))
                if (entry.getFile().hasFileExtension ("wav"))
                    addRow (entry.getFile());
        }
        else
        {
            // A plain file is taken whatever its extension; nothing here checks that it is a WAV.
            addRow (file);
        }
    }

    // The message names only the first chosen item, even when several were given.
    if (opening.rows.empty())
        opening.problem = "No .wav files in " + files[0].getFullPathName() + ".";

    return opening;
}
