#pragma once

#include <juce_events/juce_events.h>

/** While it lives, a request from the system to end the process (on Linux SIGTERM and SIGHUP,
    which a log-off, a shut-down or `kill` send, and Ctrl-C's SIGINT) no longer ends it on the
    spot, half-way through a save: the request is handed to the message thread instead, at the next
    turn of whichever message loop runs, modal ones included. Elsewhere the framework already
    passes such requests on as systemRequestedQuit, and this does nothing.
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
