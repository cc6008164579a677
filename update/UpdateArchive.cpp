#include "update/UpdateArchive.h"

using namespace juce;

namespace
{
    String getEntryPath (const ZipFile::ZipEntry& entry)
    {
        return entry.filename.replaceCharacter ('\\', '/');
    }

    bool isAbsolute (const String& path)
    {
        return path.startsWithChar ('/')
            || (path.length() >= 2 && CharacterFunctions::isLetter (path[0]) && path[1] == ':');
    }

    Result refuse (const String& reason)
    {
        return Result::fail ("Not installed: " + reason + ".");
    }

    Result unpackEntry (ZipFile& zip, int index, const File& archive)
    {
        const auto folder = archive.getParentDirectory();
        const auto& entry = *zip.getEntry (index);
        const auto path = getEntryPath (entry);

        if (path.isEmpty())
            return Result::ok();

        const auto target = folder.getChildFile (path);

        if (path.endsWithChar ('/'))
            return target.createDirectory();

        if (target == archive)
            return refuse ("the archive holds an entry named like itself");

        const std::unique_ptr<InputStream> in (zip.createStreamForEntry (index));

        if (in == nullptr || ! target.getParentDirectory().createDirectory() || ! target.deleteFile())
            return Result::fail ("The entry \"" + path + "\" could not be unpacked.");

        FileOutputStream out (target);

        if (out.failedToOpen())
            return out.getStatus();

        const auto written = out.writeFromInputStream (*in, entry.uncompressedSize);
        char beyondTheEnd = 0;

        if (written != entry.uncompressedSize || in->read (&beyondTheEnd, 1) > 0)
            return refuse ("\"" + path + "\" is damaged or larger than it says");

        out.flush();
        return out.getStatus();
    }
}

Result UpdateArchive::check (const File& archive, const String& installerName)
{
    ZipFile zip (archive);

    if (zip.getNumEntries() == 0)
        return refuse ("the archive is not a ZIP file, or is empty");

    if (zip.getNumEntries() > maxEntries)
        return refuse ("the archive has over " + String (maxEntries) + " entries");

    int64 unpackedBytes = 0;
    auto hasInstaller = false;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto& entry = *zip.getEntry (i);
        const auto path = getEntryPath (entry);

        if (isAbsolute (path) || path.contains ("..") || ! archive.getSiblingFile (path).isAChildOf (archive.getParentDirectory()))
            return refuse ("\"" + entry.filename + "\" points outside its folder");

        if (entry.isSymbolicLink)
            return refuse ("\"" + entry.filename + "\" is a symbolic link");

        unpackedBytes += entry.uncompressedSize;
        hasInstaller = hasInstaller || path == installerName;
    }

    if (unpackedBytes > maxUnpackedBytes)
        return refuse ("the archive unpacks to over 4 GiB");

    if (! hasInstaller)
        return refuse ("the archive lacks " + installerName);

    return Result::ok();
}

Result UpdateArchive::unpack (const File& archive)
{
    ZipFile zip (archive);

    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (const auto result = unpackEntry (zip, i, archive); result.failed())
            return result;

    return Result::ok();
}
