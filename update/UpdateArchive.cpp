#include "update/UpdateArchive.h"

#include <set>

using namespace juce;

namespace
{
    bool isAbsolute (const String& path)
    {
        return path.startsWithChar ('/')
            || (path.length() >= 2 && CharacterFunctions::isLetter (path[0]) && path[1] == ':');
    }

    bool hasControlCharacter (const String& name)
    {
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p < 0x20 || (*p >= 0x7f && *p < 0xa0))
                return true;

        return false;
    }

    Result refuse (const String& reason)
    {
        return Result::fail ("Not installed: " + reason + ".");
    }
}

String UpdateArchive::getEntryPath (const ZipFile::ZipEntry& entry)
{
    const auto name = entry.filename.replaceCharacter ('\\', '/');
    auto parts = StringArray::fromTokens (name, "/", {});
    parts.removeString (".");
    parts.removeEmptyStrings (false);

    // An absolute name keeps its leading "/" for the check to see.
    return (name.startsWithChar ('/') ? "/" : "") + parts.joinIntoString ("/")
         + (name.endsWithChar ('/') && ! parts.isEmpty() ? "/" : "");
}

Result UpdateArchive::check (ZipFile& zip, const String& installerName)
{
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
        const auto path = getEntryPath (entry);

        if (hasControlCharacter (entry.filename))
            return refuse ("an entry's name holds a control character");

        if (isAbsolute (path) || path.contains (".."))
            return refuse ("\"" + entry.filename + "\" points outside its folder");

        if (entry.isSymbolicLink)
            return refuse ("\"" + entry.filename + "\" is a symbolic link");

        const auto file = path.trimCharactersAtEnd ("/");

        if (file.isNotEmpty() && ! files.insert (file.toLowerCase()).second)
            return refuse ("two entries name the file \"" + file + "\"");

        unpackedBytes += entry.uncompressedSize;

        if (file == installerName)
            installer = &entry;
    }

    if (unpackedBytes > maxUnpackedBytes)
        return refuse ("the archive unpacks to over 4 GiB");

    if (installer == nullptr)
        return refuse ("the archive lacks " + installerName);

    if (getEntryPath (*installer).endsWithChar ('/') || installer->uncompressedSize <= 0)
        return refuse ("the entry " + installerName + " is empty");

    return Result::ok();
}
