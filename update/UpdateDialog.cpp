#include "update/UpdateDialog.h"

#include "ui/BackgroundGradient.h"
#include "ui/Palette.h"

using namespace juce;

namespace
{
    TextEditor* makeReadOnlyEditor()
    {
        auto* editor = new TextEditor (String());
        editor->setColour (TextEditor::backgroundColourId, Palette::textFieldWhite);
        editor->setColour (TextEditor::outlineColourId, Palette::textFieldOutline);
        editor->setReadOnly (true);
        return editor;
    }

    Label* makeCaption (const String& text)
    {
        auto* label = new Label (String(), text);
        label->setJustificationType (Justification::centredLeft);
        label->setEditable (false, false, false);
        return label;
    }

    TextButton* makeButton (const String& text, Button::Listener* listener)
    {
        auto* button = new TextButton (String());
        button->setButtonText (text);
        button->setTooltip (text);
        button->addListener (listener);
        return button;
    }
}

UpdateDialog::UpdateDialog (const String& messageToShow, const UpdatePackage& packageToFetch,
                            UpdateDownload::Limits limitsToKeep)
    : Thread ("Import in progress"),
      message (messageToShow),
      package (packageToFetch),
      limits (limitsToKeep)
{
    statusEditor = makeReadOnlyEditor();
    addAndMakeVisible (statusEditor);

    messageEditor = makeReadOnlyEditor();
    messageEditor->setMultiLine (true, true);
    messageEditor->setCaretVisible (false);
    messageEditor->setText (message, false);
    addAndMakeVisible (messageEditor);

    statusLabel = makeCaption ("Status");
    addAndMakeVisible (statusLabel);

    progressLabel = makeCaption ("Progress");
    addAndMakeVisible (progressLabel);

    progressBar = new ProgressBar (progress);
    addAndMakeVisible (progressBar);

    downloadButton = makeButton ("Download and Install", this);
    addAndMakeVisible (downloadButton);

    cancelButton = makeButton ("Cancel", this);
    addAndMakeVisible (cancelButton);

    addChangeListener (this);
    setSize (430, 440);
}

UpdateDialog::~UpdateDialog()
{
    stopDownload();

    delete statusEditor;
    delete messageEditor;
    delete statusLabel;
    delete progressLabel;
    delete progressBar;
    delete downloadButton;
    delete cancelButton;

    removeChangeListener (this);
}

void UpdateDialog::paint (Graphics& g)
{
    paintBackgroundGradient (g, getLocalBounds().toFloat());
}

void UpdateDialog::resized()
{
    const auto width = getWidth();

    messageEditor->setBounds (24, 24, width - 48, 249);
    statusLabel->setBounds (24, 275, 150, 24);
    statusEditor->setBounds (24, 300, width - 48, 24);
    progressLabel->setBounds (24, 328, 150, 24);
    progressBar->setBounds (24, 352, width - 48, 24);
    downloadButton->setBounds (24, 392, 150, 24);
    cancelButton->setBounds (width - 174, 392, 150, 24);
}

void UpdateDialog::buttonClicked (Button* button)
{
    if (button == downloadButton)
    {
        if (! idle)
            return;

        // After a failed download its thread may still be returning from run().
        waitForThreadToExit (-1);
        idle = false;
        downloaded.reset();
        closedForInstall = false;
        startThread();
    }
    else if (button == cancelButton)
    {
        progress = 1.0;
        cancelButton->setEnabled (false);

        if (idle)
        {
            closeWindow();
        }
        else
        {
            // Also when the thread has just ended and its message is still on the way: the flag
            // stays set until the next start, and changeListenerCallback drops the archive for it.
            signalThreadShouldExit();
            notify();
        }
    }
}

void UpdateDialog::run()
{
    setProgress (0.0, *this);
    downloaded = downloadAndVerify();

    // The message thread ends the download (changeListenerCallback): this thread never waits for
    // it, as the message thread may be waiting for this one in stopDownload.
    sendChangeMessage();
}

std::optional<VerifiedUpdateArchive> UpdateDialog::downloadAndVerify()
{
    if (! UpdateDownload (*this, *this, limits).run (package.downloadUrl, package.archive))
        return {};

    // Read once and deleted at once: from here on only these bytes count, and no file is left
    // that a later step could take for them.
    MemoryBlock bytes;
    const auto read = package.archive.loadFileAsData (bytes);
    package.archive.deleteFile();

    if (! read)
    {
        setStatus ("The file " + package.archive.getFileName() + " could not be read.");
        return {};
    }

    std::optional<VerifiedUpdateArchive> verified;

    if (const auto result = VerifiedUpdateArchive::verify (std::move (bytes), package, verified); result.failed())
        setStatus (result.getErrorMessage());

    return verified;
}

void UpdateDialog::changeListenerCallback (ChangeBroadcaster*)
{
    // The thread has nothing left to do but return.
    waitForThreadToExit (-1);

    cancelButton->setEnabled (true);
    progress = 1.0;
    idle = true;

    // Cancel pressed at any time since the start still wins, even after the thread ended.
    if (downloaded.has_value() && ! threadShouldExit())
    {
        closedForInstall = true;
        closeWindow();
    }
    else
    {
        downloaded.reset();
    }
}

void UpdateDialog::stopDownload()
{
    signalThreadShouldExit();
    notify();
    waitForThreadToExit (-1);
}

std::optional<VerifiedUpdateArchive> UpdateDialog::takeVerifiedArchive()
{
    if (! closedForInstall)
        return {};

    closedForInstall = false;
    return std::exchange (downloaded, std::nullopt);
}

void UpdateDialog::closeWindow()
{
    if (auto* window = findParentComponentOfClass<DialogWindow>())
        window->setVisible (false);
}

void UpdateDialog::setStatus (const String& text)
{
    // Gives up once Cancel has asked this thread to exit: a status set after Cancel is dropped.
    const MessageManagerLock lock (Thread::getCurrentThread());

    if (lock.lockWasGained())
    {
        statusEditor->setText (text, false);

        // A text longer than the box shows its beginning, which says what happened.
        statusEditor->setCaretPosition (0);
    }
}

void UpdateDialog::setProgress (double fraction, Thread& caller)
{
    const MessageManagerLock lock (&caller);

    if (lock.lockWasGained())
        progress = fraction;
}

void UpdateDialog::showError (const String& text)
{
    // Shown without waiting for it: the message thread may be waiting for this thread.
    MessageManager::callAsync ([text]
    {
        AlertWindow::showMessageBoxAsync (MessageBoxIconType::WarningIcon, "Error!", text, "OK");
    });
}
