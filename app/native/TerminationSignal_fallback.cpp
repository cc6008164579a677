#include "app/TerminationSignal.h"

#if ! JUCE_LINUX

TerminationSignal::TerminationSignal (std::function<void()> callback)
    : onRequest (std::move (callback))
{
}

TerminationSignal::~TerminationSignal() = default;

#endif
