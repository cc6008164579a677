/*
 * Loads a release manifest for batch and verify --expect. It returns the manifest's rows, or
 * writes why it cannot on err and returns nothing.
 */
#include "cli/ManifestRows.h"

#include "release/ReleaseManifest.h"

using namespace juce;

std::optional<std::vector<ReleaseRow>> loadManifestRows (const File& manifestFile, const File& cueCopyFolder,
                                                         bool allowOutside, std::ostream& err)
{
    auto manifest = ReleaseManifest::load (manifestFile, cueCopyFolder);

    if (manifest.problem.isNotEmpty())
    {
        err << "corvana-cli: " << manifest.problem << std::endl;
        return {};
    }

    // Every outside FILE line is listed before the closing message, so all of them show in one
    // run.
    if (! allowOutside && ! manifest.outsideFiles.isEmpty())
    {
        for (const auto& line : manifest.outsideFiles)
            err << "corvana-cli: " << manifestFile.getFileName() << ": " << line << std::endl;

        err << "corvana-cli: " << manifestFile.getFileName() << " was not used; --allow-outside takes the files "
            << "outside its folder" << std::endl;
        return {};
    }

    // The rows are moved out, since the local manifest is not used afterwards.
    return std::move (manifest.rows);
}
