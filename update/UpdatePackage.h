#pragma once

#include <juce_core/juce_core.h>

/** One offered update: where it is fetched from, where it lands, and what it is checked against. */
struct UpdatePackage
{
    juce::String downloadUrl;
    juce::File archive;           // the download's file, inside the update's own folder (UpdateRunFolder)
    juce::String version;         // the feed's "version", as the maker signed it
    juce::String fileName;        // the feed's "filenamex64", as the maker signed it
    juce::String installerName;   // the entry the archive must hold; unpacked beside the archive
    juce::String signature;       // the feed's base64 Ed25519 signature of the update's statement
    juce::String publicKey;       // base64 raw Ed25519 key; empty (a build without one): nothing is installed
    juce::String runningVersion;  // the application's own; only a signed version newer than it is installed
};
