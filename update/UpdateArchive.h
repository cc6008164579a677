#pragma once

#include <juce_core/juce_core.h>

/** The rules an update archive must keep, checked on the archive as a whole before a single byte of
    it is unpacked. The entry that a signer inspected must be the one that runs: no two entries may
    name the same file, and no name may hide anything from the eye or mean something else to the
    system that unpacks it.
*/
namespace UpdateArchive
{
    constexpr int maxEntries = 10000;
    constexpr juce::int64 maxUnpackedBytes = (juce::int64) 4 << 30;

    /** The file an entry names, as unpacking reads it: "\" as "/", and without "." and empty parts
        ("./Setup" and "Setup" are one file). A folder entry keeps its final "/".
    */
    juce::String getEntryPath (const juce::ZipFile::ZipEntry& entry);

    /** Where the entry path (getEntryPath) is unpacked in folder, built part by part so that each
        part is no more than a name (to juce::File::getChildFile, "~" is the home folder). Nothing
        (File()) when a part is "." or "..", or the result is not inside folder.
    */
    juce::File getEntryTarget (const juce::File& folder, const juce::String& entryPath);

    /** Refuses an installer that the system would not start as a program (startsAsProgram); an
        archive that can't be read; that has an entry whose name holds a control character, is
        absolute or contains "..", or has a part that is not a portable name (findPathPartFault); a
        symbolic link; two entries for the same file (letter case aside, as some file systems ignore
        it); more than maxEntries entries or more than maxUnpackedBytes in all; or no installer: a
        non-empty file entry named installerName. The failure says which, for the user.
    */
    juce::Result check (juce::ZipFile& zip, const juce::String& installerName);
}
