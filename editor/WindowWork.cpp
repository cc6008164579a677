/*
 * Runs the window's work on a thread behind a modal "Please wait..." window with a progress bar
 * and a cancel button. Errors go through reportError, which stays silent once the work has been
 * abandoned.
 */
#include "editor/WindowWork.h"

#include "release/InterruptedReleases.h"

using namespace juce;

WindowWork::WindowWork()
    : ThreadWithProgressWindow ("Please wait...", true, true, threadStopTimeoutMs)
{
}

void WindowWork::abandonWork()
{
    // The flag is set before the thread is signalled, so any error the thread reports afterwards
    // stays silent.
    abandoned = true;
    signalThreadShouldExit();
}

void WindowWork::reportError (const String& text)
{
    if (! abandoned)
        showErrorMessage (text);
}

void WindowWork::showErrorMessage (const String& text)
{
    AlertWindow::showMessageBox (MessageBoxIconType::WarningIcon, "Error!", text, "OK");
}

void WindowWork::showInformation (const String& title, const String& text)
{
    AlertWindow::showMessageBox (MessageBoxIconType::InfoIcon, title, text, "OK");
}

void WindowWork::settleInterruptedSaves()
{
    const auto releases = settleInterruptedReleases();

    if (releases.empty())
        return;

    StringArray lines;

    for (const auto& release : releases)
        lines.add (release.message);

    const auto text = lines.joinIntoString ("\n\n");

    // An information box appears only when every release was settled; a single failure turns the
    // whole text into an error, which abandonment silences.
    if (std::all_of (releases.begin(), releases.end(), [] (const SettledRelease& release) { return release.settled; }))
        showInformation ("Interrupted save", text);
    else
        reportError (text);
}
