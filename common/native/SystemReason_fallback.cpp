#include "common/SystemReason.h"

#if ! JUCE_WINDOWS

#include <cerrno>
#include <cstring>

juce::String lastSystemReason()
{
    return systemReason (std::strerror (errno));
}

#endif
