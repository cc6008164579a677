#include "cli/ScopedInterruptFlag.h"

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS

#include <windows.h>

#include <atomic>

namespace
{
    std::atomic<bool> raised { false };

    // Set once the flag's owner has finished with the interrupted copy (manual reset, never closed).
    HANDLE finished = CreateEventW (nullptr, TRUE, FALSE, nullptr);

    // The system calls this on a thread of its own. After any event but Ctrl-C and Ctrl-Break (a
    // closed console, which a log-off or a shut-down closes too) it ends the process as soon as the
    // handler returns, so the handler waits for the copy's clean-up first; the system ends the
    // process anyway after a few seconds.
    BOOL WINAPI raiseFlag (DWORD event)
    {
        raised = true;

        if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
            WaitForSingleObject (finished, INFINITE);

        return TRUE;
    }
}

ScopedInterruptFlag::ScopedInterruptFlag()
{
    raised = false;
    ResetEvent (finished);
    SetConsoleCtrlHandler (raiseFlag, TRUE);
}

ScopedInterruptFlag::~ScopedInterruptFlag()
{
    SetConsoleCtrlHandler (raiseFlag, FALSE);
    SetEvent (finished);
}

bool ScopedInterruptFlag::isRaised() const noexcept
{
    return raised;
}

#endif
