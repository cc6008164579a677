#pragma once

#include <juce_core/juce_core.h>

/** The feed's "filenamex64": one or more parts separated by "\" or "/", each made of letters,
    digits, ".", "_" and "-" and not starting with ".". Anything else is refused, so the name can't
    reach outside the download folder, and can't mean anything to a shell or in the download URL.
*/
bool isValidUpdateFileName (const juce::String& fileName);

/** The last part of a valid name: the installer's name, and with ".zip" the archive's. */
juce::String getInstallerName (const juce::String& fileName);
