#pragma once

/** While one exists, Ctrl-C (and a plain kill) only raise a flag, which a copy asks between
    blocks, so that an interrupted copy removes its temporary file and leaves the destination
    as it was. The previous handlers come back when it goes.
*/
class ScopedInterruptFlag
{
public:
    ScopedInterruptFlag();
    ~ScopedInterruptFlag();

    bool isRaised() const noexcept;

    ScopedInterruptFlag (const ScopedInterruptFlag&) = delete;
    ScopedInterruptFlag& operator= (const ScopedInterruptFlag&) = delete;

private:
    using Handler = void (*) (int);
    Handler previousInterruptHandler, previousTerminateHandler;
};
