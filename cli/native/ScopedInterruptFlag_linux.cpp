#include "cli/ScopedInterruptFlag.h"

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS

#include <csignal>

namespace
{
    volatile std::sig_atomic_t raised = 0;

    using Handler = void (*) (int);
    Handler previousInterruptHandler = SIG_DFL, previousTerminateHandler = SIG_DFL;
}

// A signal handler has C linkage; static keeps it to this file.
extern "C" { static void raiseFlag (int) { raised = 1; } }

ScopedInterruptFlag::ScopedInterruptFlag()
{
    raised = 0;
    previousInterruptHandler = std::signal (SIGINT, raiseFlag);
    previousTerminateHandler = std::signal (SIGTERM, raiseFlag);
}

ScopedInterruptFlag::~ScopedInterruptFlag()
{
    std::signal (SIGINT, previousInterruptHandler);
    std::signal (SIGTERM, previousTerminateHandler);
}

bool ScopedInterruptFlag::isRaised() const noexcept
{
    return raised != 0;
}

#endif
