#pragma once

#include "update/UpdateDownload.h"
#include "update/VerifiedUpdateArchive.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the "Check Update" window: the offer, the download status and progress, and the
    "Download and Install" and "Cancel" buttons. The download runs on the dialog's own thread
    ("Import in progress"); once the archive has arrived and passed its checks, the dialog hides its
    window by itself and holds the verified archive for the install step.

    Its threads never wait for the message thread without giving up when asked to stop, so that
    the message thread may stop a download at any moment (stopDownload) and wait for it.
*/
class UpdateDialog  : public juce::Component,
                      public juce::Button::Listener,
                      public juce::Thread,
                      public juce::ChangeBroadcaster,
                      public juce::ChangeListener,
                      private UpdateDownload::Feedback
{
public:
    /** The package's archive is fetched and verified (VerifiedUpdateArchive) when the user asks for
        it; the window closes only once it has passed.
    */
    UpdateDialog (const juce::String& message, const UpdatePackage& package,
                  UpdateDownload::Limits limits = {});
    ~UpdateDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void run() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** No download is running: the window may close. */
    bool isIdle() const noexcept    { return idle; }

    /** Stops a running download and waits for its threads; what arrived is deleted. For when the
        window's modal loop ended while the download ran (the application is asked to end).
    */
    void stopDownload();

    /** The archive that a download fetched and verified, once the window closed by itself for it;
        nothing after a failure, a cancel or a stopped download.
    */
    std::optional<VerifiedUpdateArchive> takeVerifiedArchive();

private:
    void setStatus (const juce::String& text) override;
    void setProgress (double fraction, juce::Thread& caller) override;
    void showError (const juce::String& text) override;

    std::optional<VerifiedUpdateArchive> downloadAndVerify();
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
    const UpdatePackage package;
    const UpdateDownload::Limits limits;
    double progress = 0.0;

    // Written by the dialog's thread before it ends, read on the message thread after that.
    std::optional<VerifiedUpdateArchive> downloaded;
    bool closedForInstall = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
