#include "cli/ScopedInterruptFlag.h"

#include <csignal>

namespace
{
    volatile std::sig_atomic_t raised = 0;
}

// A signal handler has C linkage; static keeps it to this file.
extern "C" { static void raiseFlag (int) { raised = 1; } }

ScopedInterruptFlag::ScopedInterruptFlag()
    : previousInterruptHandler (std::signal (SIGINT, raiseFlag)),
      previousTerminateHandler (std::signal (SIGTERM, raiseFlag))
{
    raised = 0;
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
