#pragma once

#include <juce_events/juce_events.h>

/** While it lives, a request from the system to end the process (on Linux SIGTERM and SIGHUP,
    which a log-off, a shut-down or `kill` send, and Ctrl-C's SIGINT) no longer ends it on the
    spot, half-way through a save: the request is handed to the message thread instead, at the next
    turn of whichever message loop runs, modal ones included. On Windows a log-off or a shut-down
    (WM_QUERYENDSESSION) is handed over before the framework's window sees it, which would run
    systemRequestedQuit and its About window. Elsewhere this does nothing.
*/
class TerminationSignal
{
public:
    explicit TerminationSignal (std::function<void()> onRequest);
    ~TerminationSignal();

private:
    std::function<void()> onRequest;

    JUCE_DECLARE_NON_COPYABLE (TerminationSignal)
};
