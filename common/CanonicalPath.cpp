/*
 * Places any path where it really lies. It walks up to the nearest part the system can resolve and
 * appends the names that were missing beneath it.
 */
#include "common/CanonicalPath.h"

using namespace juce;

File findCanonicalFile (const File& file)
{
    StringArray missingParts;

    for (auto existing = file;; existing = existing.getParentDirectory())
    {
        if (const auto canonical = findExistingCanonicalFile (existing))
        {
            auto result = *canonical;

            for (const auto& part : missingParts)
                result = File (File::addTrailingSeparator (result.getFullPathName()) + part);

            return result;
        }

        // The root, which the system could not read either.
        if (existing.getParentDirectory() == existing)
            return file;

        // Inserting at the front keeps the names in order from the top: for /a/b/c with only /a
        // existing, the list becomes b, c.
        missingParts.insert (0, existing.getFileName());
    }
}

bool liesInsideFolder (const File& file, const File& folder)
{
    return findCanonicalFile (file).isAChildOf (findCanonicalFile (folder));
}
