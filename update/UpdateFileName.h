#pragma once

#include <juce_core/juce_core.h>

/** The feed's "filenamex64": one or more parts separated by "\" or "/", each a portable name
    (findPathPartFault) without spaces. Anything else is refused, so the name can't reach outside
    the download folder, can't name a device, and can't mean anything to a shell or in the download
    URL.
*/
bool isValidUpdateFileName (const juce::String& fileName);

/** The last part of a valid name: the installer's name, and with ".zip" the archive's. */
juce::String getInstallerName (const juce::String& fileName);

/** Whether a system starts installerName as a program. Windows does so only for a name ending in
    ".exe": its shell opens any other file with whatever program its type is registered to.
*/
bool startsAsProgram (const juce::String& installerName, bool onWindows);
