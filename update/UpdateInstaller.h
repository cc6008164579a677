#pragma once

#include <juce_core/juce_core.h>

/** Unpacks a downloaded update archive into a folder and starts the installer inside it.

    Nothing is extracted when any entry would land outside the folder. Returns true once the
    archive was extracted and deleted, whether or not the installer could be started.
*/
bool installUpdate (const juce::File& archive, const juce::File& folder, const juce::File& installer);

/** True when every entry of the archive stays inside the folder. */
bool zipEntriesStayInside (const juce::ZipFile& zip, const juce::File& folder);
