#include "update/UpdateDialog.h"

#include "editor/MainContentComponent.h"

using namespace juce;

namespace
{
    TextEditor* makeReadOnlyEditor()
    {
        auto* editor = new TextEditor (String());
        editor->setColour (TextEditor::backgroundColourId, Colour (0xFFFFFFFF));
        editor->setColour (TextEditor::outlineColourId, Colour (0x80000000));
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

UpdateDialog::UpdateDialog (const String& messageToShow, const UpdatePackage& packageToFetch)
    : Thread ("Import in progress"),
      message (messageToShow),
      package (packageToFetch)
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
    // The window closes only while idle, so at most the end of run() is still on its way.
    waitForThreadToExit (-1);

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
    MainContentComponent::paintBackground (g, getLocalBounds().toFloat());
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
        else if (isThreadRunning())
        {
            signalThreadShouldExit();
            notify();
        }
    }
}

void UpdateDialog::run()
{
    setProgress (0.0, *this);

    const auto succeeded = downloadAndCheck();

    {
        // Waits even after a Cancel: Cancel must be enabled again before the dialog counts as idle.
        const MessageManagerLock lock;
        cancelButton->setEnabled (true);
        progress = 1.0;
    }

    idle = true;

    if (succeeded)
        sendChangeMessage();
}

bool UpdateDialog::downloadAndCheck()
{
    if (! UpdateDownload (*this, *this).run (package.downloadUrl, package.archive))
        return false;

    const auto checked = checkDownloadedUpdate (package);

    if (checked.failed())
    {
        setStatus (checked.getErrorMessage());
        return false;
    }

    // Cancel pressed while the archive was being checked still wins.
    if (threadShouldExit())
    {
        package.archive.deleteFile();
        return false;
    }

    return true;
}

void UpdateDialog::changeListenerCallback (ChangeBroadcaster*)
{
    waitForThreadToExit (100);

    if (idle)
        closeWindow();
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
    auto showBox = [] (void* data) -> void*
    {
        AlertWindow::showMessageBox (MessageBoxIconType::WarningIcon, "Error!", *static_cast<const String*> (data), "OK");
        return nullptr;
    };

    MessageManager::getInstance()->callFunctionOnMessageThread (showBox, const_cast<String*> (&text));
}
