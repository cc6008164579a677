/*
 * Outside Windows, an errno code is turned into text by strerror and then trimmed by systemReason.
 */
#include "common/SystemReason.h"

#if ! JUCE_WINDOWS

#include <cerrno>
#include <cstring>

juce::String lastSystemReason()
{
    return systemReasonForCode (errno);
}

juce::String systemReasonForCode (int code)
{
    return systemReason (std::strerror (code));
}

#endif
