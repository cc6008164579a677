#pragma once

/** While one exists, a request to stop the program only raises a flag, which a copy asks between
    blocks, so that an interrupted copy removes its temporary file and leaves the destination
    as it was. On Linux the requests are Ctrl-C, a plain kill and a closed terminal or ssh session
    (SIGINT, SIGTERM, SIGHUP), each unless it was ignored already (nohup, a background job); on
    Windows Ctrl-C, Ctrl-Break and closing the console (a log-off or a shut-down closes it too). The
    previous handling comes back when it goes. One exists at a time.
*/
class ScopedInterruptFlag
{
public:
    ScopedInterruptFlag();
    ~ScopedInterruptFlag();

    bool isRaised() const noexcept;

    ScopedInterruptFlag (const ScopedInterruptFlag&) = delete;
    ScopedInterruptFlag& operator= (const ScopedInterruptFlag&) = delete;
};
