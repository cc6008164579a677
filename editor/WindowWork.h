#pragma once

/** What the application asks of the main window's content, whichever it shows, when the system ends it. */
class WindowWork
{
public:
    virtual ~WindowWork() = default;

    /** Drops the work under way for good: a save stops without replacing anything and removes
        its temporary files, and no message shows any more.
    */
    virtual void abandonWork() = 0;

    /** From the start of a save until it has ended, whichever way. */
    virtual bool isSaving() const noexcept = 0;
};
