#pragma once

#include <juce_core/juce_core.h>

/** A reason the system gave for a failure (a stream's status, say), as it reads inside a sentence
    of ours: Windows' texts end in a full stop and a line break ("Access is denied.\r\n"), which
    would show inside ours.
*/
juce::String systemReason (const juce::String& text);

/** The reason for the failure of the system call this thread made last (errno's; GetLastError()'s
    on Windows), as systemReason() gives it. Called straight after the call, before anything else
    can change the error.
*/
juce::String lastSystemReason();

/** The same for an error code taken earlier (errno's on Linux, GetLastError()'s on Windows), when
    other calls had to come between the failure and the message.
*/
juce::String systemReasonForCode (int code);
