#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application object: names the application, builds the main window and owns the
    quit sequence, which always passes through the About window.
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

    /** The main window; its content is the editor component. */
    class MainWindow  : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;

        void closeButtonPressed() override;

    private:
        juce::TooltipWindow tooltipWindow;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    MainWindow* getMainWindow() const noexcept    { return mainWindow; }

private:
    MainWindow* mainWindow = nullptr;
};
