#include "app/TerminationSignal.h"

#if JUCE_WINDOWS

#include <windows.h>

namespace
{
    const std::function<void()>* requestHandler = nullptr;
    HHOOK hook = nullptr;
    bool requested = false;

    // Sees each message sent to the message thread's windows before their window procedures do:
    // the framework's would answer a log-off or a shut-down with systemRequestedQuit.
    LRESULT CALLBACK watchSentMessages (int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*> (lParam);

        // Sent to every top-level window; the first one is the request.
        if (code == HC_ACTION && message.message == WM_QUERYENDSESSION && ! requested)
        {
            requested = true;
            (*requestHandler)();
        }

        return CallNextHookEx (nullptr, code, wParam, lParam);
    }
}

TerminationSignal::TerminationSignal (std::function<void()> callback)
    : onRequest (std::move (callback))
{
    jassert (hook == nullptr);   // one at a time

    requestHandler = &onRequest;
    requested = false;
    hook = SetWindowsHookExW (WH_CALLWNDPROC, watchSentMessages, nullptr, GetCurrentThreadId());
}

TerminationSignal::~TerminationSignal()
{
    if (hook != nullptr)
        UnhookWindowsHookEx (hook);

    hook = nullptr;
    requestHandler = nullptr;
}

#endif
