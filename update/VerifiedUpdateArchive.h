#pragma once

#include "update/UpdatePackage.h"

#include <optional>

/** The bytes of a downloaded update archive that passed every check, held in memory: what is
    unpacked is exactly what was checked, whatever happens to the downloaded file afterwards. Only
    verify makes one, so nothing can be unpacked unchecked.
*/
class VerifiedUpdateArchive
{
public:
    /** Checks the archive's bytes for the package: the package must have the maker's key, the
        feed's signature must be the maker's signature of the statement for these bytes and this
        offer (makeUpdateStatement), the signed version must be newer than the running one
        (isNewerVersion), and the archive must keep its rules (UpdateArchive::check). Only on
        success does verified hold the archive. The failure is the text for the user.
    */
    static juce::Result verify (juce::MemoryBlock bytes, const UpdatePackage& package,
                                std::optional<VerifiedUpdateArchive>& verified);

    VerifiedUpdateArchive (VerifiedUpdateArchive&&) = default;
    VerifiedUpdateArchive& operator= (VerifiedUpdateArchive&&) = default;

    /** Unpacks every entry into folder. No entry is written beyond the size the archive declares for
        it, so the checked total holds even for an archive that lies about its sizes.
    */
    juce::Result unpackInto (const juce::File& folder) const;

    /** The installer's name inside the folder it was unpacked into. */
    const juce::String& getInstallerName() const noexcept    { return installerName; }

private:
    VerifiedUpdateArchive (juce::MemoryBlock checkedBytes, const juce::String& installer);

    juce::MemoryBlock bytes;
    juce::String installerName;

    JUCE_DECLARE_NON_COPYABLE (VerifiedUpdateArchive)
};
