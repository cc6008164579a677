#pragma once

#include <juce_core/juce_core.h>

/** Whose rules a file name is read by. */
enum class FileNameRules
{
    posix,
    windows,
   #if JUCE_WINDOWS
    native = windows
   #else
    native = posix
   #endif
};

/** Why name cannot be the name of a file of its own inside a folder, or an empty string when it can.
    Under either rules a name is not empty, not "." or "..", and holds no folder separator ("/", and
    on Windows "\\" too). Windows also takes no ":" (a drive or a stream), none of the characters
    < > " | ? * and no control character, no device name (CON, NUL.wav: findWindowsDeviceName), and no
    name ending in "." or a space, which it drops, so that "Take.wav." would be "Take.wav".

    The fault completes "the name ... ": for example "ends with a space".
*/
juce::String findPlainNameFault (const juce::String& name, FileNameRules rules = FileNameRules::native);
