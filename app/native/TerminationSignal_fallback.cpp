/*
 * Outside Linux and Windows, the object keeps its callback and never calls it.
 */
#include "app/TerminationSignal.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

TerminationSignal::TerminationSignal (std::function<void()> callback)
    : onRequest (std::move (callback))
{
}

TerminationSignal::~TerminationSignal() = default;

#endif
