#include "cli/ScopedInterruptFlag.h"

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS

#include <csignal>

namespace
{
    volatile std::sig_atomic_t raised = 0;

    // Ctrl-C, a plain kill, and a closed terminal or ssh session.
    constexpr int requests[] = { SIGINT, SIGTERM, SIGHUP };
    struct sigaction previous[std::size (requests)] {};
}

// A signal handler has C linkage; static keeps it to this file.
extern "C" { static void raiseFlag (int) { raised = 1; } }

ScopedInterruptFlag::ScopedInterruptFlag()
{
    raised = 0;

    struct sigaction action {};
    action.sa_handler = raiseFlag;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;   // as signal() installs a handler: a copy's calls go on, and ask the flag between steps

    for (size_t i = 0; i < std::size (requests); ++i)
    {
        // A signal ignored from the start stays ignored: nohup's SIGHUP, a background job's SIGINT.
        sigaction (requests[i], nullptr, &previous[i]);

        if (previous[i].sa_handler != SIG_IGN)
            sigaction (requests[i], &action, nullptr);
    }
}

ScopedInterruptFlag::~ScopedInterruptFlag()
{
    for (size_t i = 0; i < std::size (requests); ++i)
        sigaction (requests[i], &previous[i], nullptr);
}

bool ScopedInterruptFlag::isRaised() const noexcept
{
    return raised != 0;
}

#endif
