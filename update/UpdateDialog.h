#pragma once

#include "update/UpdateDownload.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the "Check Update" window: the offer, the download status and progress, and the
    "Download and Install" and "Cancel" buttons. The download runs on the dialog's own thread
    ("Import in progress"); after a successful one the dialog hides its window by itself.
*/
class UpdateDialog  : public juce::Component,
                      public juce::Button::Listener,
                      public juce::Thread,
                      public juce::ChangeBroadcaster,
                      public juce::ChangeListener,
                      private UpdateDownload::Feedback
{
public:
    /** downloadUrl is fetched into archive when the user asks for it. */
    UpdateDialog (const juce::String& message, const juce::String& downloadUrl, const juce::File& archive);
    ~UpdateDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void run() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** No download is running: the window may close. */
    bool isIdle() const noexcept    { return idle; }

private:
    void setStatus (const juce::String& text) override;
    void setProgress (double fraction, juce::Thread& caller) override;
    void showError (const juce::String& text) override;

    void closeWindow();

    // Children, owned and deleted by this component.
    juce::TextEditor* statusEditor = nullptr;
    juce::ProgressBar* progressBar = nullptr;
    juce::Label* statusLabel = nullptr;
    juce::Label* progressLabel = nullptr;
    juce::TextButton* downloadButton = nullptr;
    juce::TextButton* cancelButton = nullptr;
    juce::TextEditor* messageEditor = nullptr;

    std::atomic<bool> idle { true };
    const juce::String message;
    const juce::String downloadUrl;
    const juce::File archive;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
