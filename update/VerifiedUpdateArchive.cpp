/*
 * Guards installation of a downloaded archive. verify checks the key, the signature over the
 * update statement, the version order and the archive's rules, in that order, and only then keeps
 * the bytes. unpackInto reads those same in-memory bytes as a zip and stops at the first entry
 * that fails.
 */
#include "update/VerifiedUpdateArchive.h"

#include "update/UpdateArchive.h"
#include "update/UpdateSignature.h"
#include "update/UpdateStatement.h"
#include "update/UpdateVersion.h"

using namespace juce;

namespace
{
    Result unpackEntry (ZipFile& zip, int index, const File& folder)
    {
        const auto& entry = *zip.getEntry (index);
        const auto path = UpdateArchive::getEntryPath (entry);

        // An entry whose path comes back empty is skipped rather than failing the whole unpack.
        if (path.isEmpty())
            return Result::ok();

        // The rules already keep every name inside; this holds even if they missed one.
        const auto target = UpdateArchive::getEntryTarget (folder, path);

        if (target == File())
            return Result::fail ("Not installed: \"" + path + "\" points outside its folder.");

        // A trailing slash marks a folder entry: it is created and nothing is streamed.
        if (path.endsWithChar ('/'))
            return target.createDirectory();

        const std::unique_ptr<InputStream> in (zip.createStreamForEntry (index));

        // The old file is deleted first because FileOutputStream appends to an existing file;
        // deleteFile also succeeds when there is nothing to delete.
        if (in == nullptr || ! target.getParentDirectory().createDirectory() || ! target.deleteFile())
            return Result::fail ("The entry \"" + path + "\" could not be unpacked.");

        FileOutputStream out (target);

        if (out.failedToOpen())
            return out.getStatus();

        // At most the declared size is written, and a byte still readable afterwards fails the
        // entry: 100 declared and 150 stored writes 100, then the extra read fails it.
        const auto written = out.writeFromInputStream (*in, entry.uncompressedSize);
        char beyondTheEnd = 0;

        if (written != entry.uncompressedSize || in->read (&beyondTheEnd, 1) > 0)
            return Result::fail ("Not installed: \"" + path + "\" is damaged or larger than it says.");

        out.flush();
        return out.getStatus();
    }
}

VerifiedUpdateArchive::VerifiedUpdateArchive (MemoryBlock checkedBytes, const String& installer)
    : bytes (std::move (checkedBytes)), installerName (installer)
{
}

Result VerifiedUpdateArchive::verify (MemoryBlock bytes, const UpdatePackage& package,
                                      std::optional<VerifiedUpdateArchive>& verified)
{
    // Cleared first, so every failure return leaves verified empty.
    verified.reset();

    // Without the maker's key nothing can show who made an archive: such a build installs nothing.
    if (package.publicKey.isEmpty())
        return Result::fail ("This build has no update key; the update was not installed.");

    // The statement joins the feed's version and name with these bytes' digest, so a signature
    // made for another offer fails here.
    if (! isSignedBy (makeUpdateStatement (package.version, package.fileName, bytes), package.signature, package.publicKey))
        return Result::fail ("The update is not signed by Quorvex; it was not installed.");

    // An old release stays signed for ever; offered again, it must not replace a newer one.
    if (const auto version = package.version.trim(); ! isNewerVersion (version, package.runningVersion))
        return Result::fail ("Not installed: version " + version + " is not newer than " + package.runningVersion + ".");

    {
        // The stream refers to bytes without a copy, so this scope must end before bytes is moved
        // away below.
        MemoryInputStream stream (bytes, false);
        ZipFile zip (stream);

        if (const auto rules = UpdateArchive::check (zip, package.installerName); rules.failed())
            return rules;
    }

    verified = VerifiedUpdateArchive (std::move (bytes), package.installerName);
    return Result::ok();
}

Result VerifiedUpdateArchive::unpackInto (const File& folder) const
{
    MemoryInputStream stream (bytes, false);
    ZipFile zip (stream);

    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (const auto result = unpackEntry (zip, i, folder); result.failed())
            return result;

    return Result::ok();
}
