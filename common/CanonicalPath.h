#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Where an existing file or folder really is: its absolute path with every symbolic link (and on
    Windows every junction) followed and every "." and ".." resolved, as the system itself finds it.
    Nothing when it does not exist or the system cannot tell.
*/
std::optional<juce::File> findExistingCanonicalFile (const juce::File& file);

/** The same for any file: one that does not exist (yet) is placed by the nearest folder above it
    that does, with the rest of its path as it stands.
*/
juce::File findCanonicalFile (const juce::File& file);

/** Whether file lies inside folder, at any depth, once every link on the way to each is followed:
    a link inside the folder that leads out of it is outside, and a folder reached through a link
    holds what its target holds.
*/
bool liesInsideFolder (const juce::File& file, const juce::File& folder);
