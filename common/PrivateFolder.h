#pragma once

#include <juce_core/juce_core.h>

/** The folder base/names[0]/names[1]/..., made where missing, where only this user (and on Windows
    the system and the administrators) may change what it holds. Empty when it can't be made, or
    when one of the named folders is a link or somebody else may change it. The base is the user's to
    choose, and may well be a link; on Linux it is made too when missing, private as well.
*/
juce::File makePrivateFolder (const juce::File& base, const juce::StringArray& names);

/** Creates one folder for this user alone (and on Windows the system and the administrators).
    Fails when anything of that name exists.
*/
bool createPrivateDirectory (const juce::File& folder);
