#pragma once

#include <juce_core/juce_core.h>

/** One offered update: where it is fetched from, where it lands, and what it is checked against. */
struct UpdatePackage
{
    juce::String downloadUrl;
    juce::File archive;           // inside the update's own folder (UpdateRunFolder)
    juce::String installerName;   // the entry the archive must hold; unpacked beside the archive
    juce::String signature;       // the feed's base64 Ed25519 signature of the archive
    juce::String publicKey;       // base64 raw Ed25519 key; empty: archives are taken unsigned

    juce::File getInstaller() const    { return archive.getSiblingFile (installerName); }
};

/** Checks a downloaded archive before anything of it is used: its signature when there is a key,
    then the archive's rules (UpdateArchive::check). A refused archive is deleted, and the failure
    is the text for the user.
*/
juce::Result checkDownloadedUpdate (const UpdatePackage& package);
