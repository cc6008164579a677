#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's content, whichever it shows, as the worker of its saves and checks: the work
    runs on this thread under the modal "Please wait..." window, errors show in an "Error!" box, and the
    application can drop the work when the system ends it. It also puts interrupted release saves in
    order, at the start and before a Save all.
*/
class WindowWork  : public juce::ThreadWithProgressWindow
{
public:
    WindowWork();

    /** Drops the work under way for good: a save stops without replacing anything and removes
        its temporary files, and no message shows any more.
    */
    void abandonWork();

    /** From the start of a save, or of a check of saved files, until it has ended, whichever way. */
    virtual bool isWorking() const noexcept = 0;

    /** Settles this user's release saves that a crash, a power cut or a kill interrupted
        (settleInterruptedReleases) and, when there were any, says in one box what became of each:
        an information box, or the "Error!" box when one could not be settled.
    */
    void settleInterruptedSaves();

protected:
    /** How long a closing window waits for the save's thread to end. */
    static constexpr int threadStopTimeoutMs = 10000;

    bool isAbandoned() const noexcept    { return abandoned; }

    /** Shows the error, unless the work has been abandoned. */
    void reportError (const juce::String& text);

    /** Shows a modal "Error!" box with the warning icon and one "OK" button. */
    virtual void showErrorMessage (const juce::String& text);

    /** Shows a modal box with the information icon, the title and one "OK" button. */
    virtual void showInformation (const juce::String& title, const juce::String& text);

private:
    bool abandoned = false;
};
