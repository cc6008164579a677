#include "app/TerminationSignal.h"

#if JUCE_LINUX

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace juce;

namespace
{
    // The handler may only write to a pipe; the message loop watches its other end.
    int signalPipe[2] = { -1, -1 };
    // SIGINT too: the framework's own handler for it ends the message loop at once, even under
    // the save's progress window, whose own loop then turns without end.
    constexpr int signalsHandled[] = { SIGTERM, SIGHUP, SIGINT };

    extern "C" void writeToSignalPipe (int)
    {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write (signalPipe[1], &byte, 1);
    }

    void setHandler (void (*handler) (int))
    {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset (&action.sa_mask);
        action.sa_flags = SA_RESTART;

        for (const auto number : signalsHandled)
            sigaction (number, &action, nullptr);
    }
}

TerminationSignal::TerminationSignal (std::function<void()> callback)
    : onRequest (std::move (callback))
{
    jassert (signalPipe[0] < 0);   // one at a time

    if (::pipe2 (signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    LinuxEventLoop::registerFdCallback (signalPipe[0], [this] (int fd)
    {
        char bytes[16];
        while (::read (fd, bytes, sizeof (bytes)) > 0) {}
        onRequest();
    });

    setHandler (writeToSignalPipe);
}

TerminationSignal::~TerminationSignal()
{
    if (signalPipe[0] < 0)
        return;

    setHandler (SIG_DFL);
    LinuxEventLoop::unregisterFdCallback (signalPipe[0]);
    ::close (signalPipe[0]);
    ::close (signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

#endif
