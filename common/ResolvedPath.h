#pragma once

#include <juce_core/juce_core.h>

/** The file that a path written in a manifest, a CUE sheet or on a command line names, seen from
    folder (an absolute path): an absolute path as it stands, a relative one joined onto the folder.
    Either way it is taken part by part: "." stays where it is, ".." goes up one folder but never above
    the root. Parts are separated by "/" (and by "\\" on Windows).

    Unlike File::getChildFile, a leading "~" is part of a file name, never a home folder: "~/x.wav"
    is the folder's "~" folder, and "~t1.wav" a file of the folder.
*/
juce::File resolvePath (const juce::File& folder, const juce::String& path);
