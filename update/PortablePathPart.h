#pragma once

#include <juce_core/juce_core.h>

/** Why part, one name of a relative path, is not known to name the same single file on every
    system; empty when it is. The same archive or feed reaches Linux and Windows, so one rule holds
    on both. A part is made of ASCII letters, digits, ".", "_", "-" and space only: no Unicode case
    or look-alike variants, no "~" (a home folder to some code, a short name such as "SETUP~1.EXE"
    to Windows), no ":" (a stream). It does not start with "." (a parent folder, or hidden). It does
    not end with "." or a space, which Windows drops, so that "Setup.exe." would be "Setup.exe". And
    it is none of Windows' device names, with or without an extension: "CON", "nul.txt".

    The fault completes "... has a part that ": for example "starts with \".\"".
*/
juce::String findPathPartFault (const juce::String& part);
