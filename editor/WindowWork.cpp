#include "editor/WindowWork.h"

using namespace juce;

WindowWork::WindowWork()
    : ThreadWithProgressWindow ("Please wait...", true, true, threadStopTimeoutMs)
{
}

void WindowWork::abandonWork()
{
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
