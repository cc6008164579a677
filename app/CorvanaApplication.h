#pragma once

#include "app/TerminationSignal.h"
#include "ui/WindowRepaintFallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

class WindowWork;
struct ReleaseOpening;

/** The application object: names the application, builds the main window and owns the
    quit sequence, which always passes through the About window. The system ending the process
    (a log-off, a shut-down) skips the About window, which nobody would be there to close: the
    work under way is dropped without a trace and the application ends.
*/
class Quorvex_CorvanaApplication  : public juce::JUCEApplication
{
public:
    Quorvex_CorvanaApplication() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    /** The main window; its content is the editor component, or the album window's once a release is opened. */
    class MainWindow  : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;

        /** Runs the quit sequence, unless a modal window is up: the code that opened it still
            works on the main window's content.
        */
        void closeButtonPressed() override;

    private:
        juce::TooltipWindow tooltipWindow;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    MainWindow* getMainWindow() const noexcept    { return mainWindow; }

private:
    WindowWork* getMainContent() const;
    void showAlbum (const ReleaseOpening& opening);
    void endForTermination();
    void quitOnceNoModalWindowShows();

    MainWindow* mainWindow = nullptr;
    std::unique_ptr<WindowRepaintFallback> repaintFallback;
    std::unique_ptr<TerminationSignal> terminationSignal;
    bool endingForTermination = false;
};
