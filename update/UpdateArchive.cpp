/*
 * Vets a ZIP update archive from its directory entries alone and maps entry paths to files on
 * disk. check walks each entry once. findNameFault refuses unsafe names, and getEntryPath
 * normalises each name so that a set can catch duplicates regardless of case. check also adds up
 * the declared sizes and remembers the installer's entry by its exact path. getEntryTarget builds
 * a file under a folder one part at a time.
 */
#include "update/UpdateArchive.h"

#include "update/PortablePathPart.h"
#include "update/UpdateFileName.h"

#include <set>

using namespace juce;

namespace
{
    bool isAbsolute (const String& path)
    {
        // A Unix root, or a drive letter such as "C:" at the start.
        return path.startsWithChar ('/')
            || (path.length() >= 2 && CharacterFunctions::isLetter (path[0]) && path[1] == ':');
    }

    bool hasControlCharacter (const String& name)
    {
        // Refuses the C0 controls below 0x20, DEL, and the C1 range 0x80 to 0x9F.
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p < 0x20 || (*p >= 0x7f && *p < 0xa0))
                return true;

        return false;
    }

    StringArray splitParts (const String& path)
    {
        // Empty tokens from "//" or a leading "/" are dropped, so "a//b" gives "a" and "b".
        auto parts = StringArray::fromTokens (path, "/", {});
        parts.removeEmptyStrings (false);
        return parts;
    }

    Result refuse (const String& reason)
    {
        return Result::fail ("Not installed: " + reason + ".");
    }

    /** Why the entry must not be unpacked, or nothing. */
    String findNameFault (const ZipFile::ZipEntry& entry)
    {
        // Not quoted: the name could hide or rewrite text where it is shown.
        if (hasControlCharacter (entry.filename))
            return "an entry's name holds a control character";

        // Checks run on the normalised path, so "a\..\b" is caught as containing "..".
        const auto path = UpdateArchive::getEntryPath (entry);
        const auto quoted = "\"" + entry.filename + "\"";
        const auto parts = splitParts (path);

        // ".." would also fail the part rule below, but this says what it is.
        if (isAbsolute (path) || parts.contains (".."))
            return quoted + " points outside its folder";

        for (const auto& part : parts)
            if (const auto fault = findPathPartFault (part); fault.isNotEmpty())
                return quoted + " has a part that " + fault;

        if (entry.isSymbolicLink)
            return quoted + " is a symbolic link";

        return {};
    }
}

String UpdateArchive::getEntryPath (const ZipFile::ZipEntry& entry)
{
    const auto name = entry.filename.replaceCharacter ('\\', '/');
    auto parts = splitParts (name);
    // Every "." part goes, so "./Setup.exe" becomes "Setup.exe"; a name of only "./" becomes
    // empty, with no trailing "/".
    parts.removeString (".");

    // An absolute name keeps its leading "/" for the check to see.
    return (name.startsWithChar ('/') ? "/" : "") + parts.joinIntoString ("/")
         + (name.endsWithChar ('/') && ! parts.isEmpty() ? "/" : "");
}

File UpdateArchive::getEntryTarget (const File& folder, const String& entryPath)
{
    auto path = folder.getFullPathName();

    for (const auto& part : splitParts (entryPath))
    {
        // A name, not this folder or the one above, which File would resolve (or not, at the end).
        if (part == "." || part == "..")
            return {};

        path << File::getSeparatorString() << part;
    }

    const File target (path);
    // isAChildOf is false for the folder itself, so an empty entry path gives File().
    return target.isAChildOf (folder) ? target : File();
}

Result UpdateArchive::check (ZipFile& zip, const String& installerName)
{
    if (! startsAsProgram (installerName, (SystemStats::getOperatingSystemType() & SystemStats::Windows) != 0))
        return refuse ("the installer " + installerName + " is not a Windows program, as its name does not end in .exe");

    // A stream that is not a ZIP file and an empty archive both report zero entries.
    if (zip.getNumEntries() == 0)
        return refuse ("the archive is not a ZIP file, or is empty");

    if (zip.getNumEntries() > maxEntries)
        return refuse ("the archive has over " + String (maxEntries) + " entries");

    int64 unpackedBytes = 0;
    const ZipFile::ZipEntry* installer = nullptr;
    std::set<String> files;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto& entry = *zip.getEntry (i);

        if (const auto fault = findNameFault (entry); fault.isNotEmpty())
            return refuse (fault);

        // The names are ASCII, where letter case is all that some file systems ignore.
        const auto file = getEntryPath (entry).trimCharactersAtEnd ("/");

        // Empty paths are not recorded. After the trailing "/" is trimmed, "lib/" and "LIB"
        // collide, and so do "Setup.exe" and "SETUP.EXE".
        if (file.isNotEmpty() && ! files.insert (file.toLowerCase()).second)
            return refuse ("two entries name the file \"" + file + "\"");

        unpackedBytes += entry.uncompressedSize;

        // Names are unique regardless of case, so at most one entry can match this case-sensitive
        // comparison.
        if (file == installerName)
            installer = &entry;
    }

    if (unpackedBytes > maxUnpackedBytes)
        return refuse ("the archive unpacks to over 4 GiB");

    if (installer == nullptr)
        return refuse ("the archive lacks " + installerName);

    // A folder entry "Setup.exe/" also matched once it was trimmed; it is refused here, as is a
    // file of size zero.
    if (getEntryPath (*installer).endsWithChar ('/') || installer->uncompressedSize <= 0)
        return refuse ("the entry " + installerName + " is empty");

    return Result::ok();
}
