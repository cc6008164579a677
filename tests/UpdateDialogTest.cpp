#include "tests/support/UpdateArchiveFixtures.h"
#include "tests/support/UpdateServerFixture.h"
#include "update/UpdateDialogWindow.h"

namespace
{
    // Searches only the direct children of parent and returns the first of the requested type that
    // the predicate accepts, or nullptr when none does.
    template <typename ComponentType>
    ComponentType* findChild (juce::Component& parent, std::function<bool (ComponentType&)> matches)
    {
        for (auto* child : parent.getChildren())
            if (auto* c = dynamic_cast<ComponentType*> (child); c != nullptr && matches (*c))
                return c;

        return nullptr;
    }

    /** An offer of a newer version, signed for the archive that the server holds. */
    UpdatePackage makePackage (const juce::File& archive, const juce::MemoryBlock& served = {})
    {
        // The package points at the server's "Setup" download and writes to archive, which need
        // not exist yet.
        UpdatePackage package;
        package.downloadUrl = UpdateServer::getDownloadUrl ("Setup");
        package.archive = archive;
        package.version = "1.0.5.0";
        package.fileName = "Setup";
        package.installerName = "Setup";
        package.runningVersion = "1.0.4.0";
        // The signature covers the served bytes, so only a download of exactly those bytes can
        // verify; tests that never expect a verified archive leave served empty.
        signPackage (package, TestSigningKey(), served);
        return package;
    }

    /** The dialog in its window, as the update check shows it, with handles on its controls. */
    struct ShownDialog
    {
        explicit ShownDialog (const UpdatePackage& package)
            : dialog ("A new version is available!", package),
              window (dialog)
        {
            // Keeps the size the window already took from the dialog and only moves it to the
            // centre.
            window.centreWithSize (window.getWidth(), window.getHeight());
            // The window must start visible, because the tests judge closing by isVisible turning
            // false.
            window.setVisible (true);
        }

        juce::TextButton& button (const juce::String& text)
        {
            // The text must match the button text exactly, for example "Download and Install"; a
            // miss trips the assertion in debug builds and dereferences null.
            auto* b = findChild<juce::TextButton> (dialog, [&] (auto& tb) { return tb.getButtonText() == text; });
            jassert (b != nullptr);
            return *b;
        }

        // Goes straight to the dialog's listener callback rather than through the button, so the
        // button's enabled state does not stop the call.
        void click (const juce::String& text)    { dialog.buttonClicked (&button (text)); }

        juce::String getStatus()
        {
            // The status is the one single-line editor, since the offer editor is multi-line; the
            // result is dereferenced without a check.
            return findChild<juce::TextEditor> (dialog, [] (auto& e) { return ! e.isMultiLine(); })->getText();
        }

        // Declared before window, so it is built first for the window to take it and is destroyed
        // after the window.
        UpdateDialog dialog;
        UpdateDialogWindow window;
    };

    // As the window's peer delivers the key: through the component's public entry point.
    void pressEscape (juce::Component& window)
    {
        // Calls keyPressed on the window itself, so the window's own key handling decides what
        // Escape does.
        window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }

    using UpdateDialogServer = UpdateServerTest;

    /** An archive that keeps the archive rules. */
    juce::MemoryBlock makeSetupArchive (size_t payloadBytes)
    {
        // A zip holding a "Setup" script and a random payload, whose unpacked payload the retry
        // test compares byte for byte.
        return makeZip ({ { "Setup", textBlock ("#!/bin/sh\n") },
                          { "payload", makeRandomData (payloadBytes) } });
    }
}

TEST (UpdateDialog, BuildsAndLaysOutItsControls)
{
    // The "\r\n" pairs come back as "\n" in the offer editor, as the expected text of child 1
    // shows.
    UpdateDialog dialog ("A new version is available!\r\n\r\nCurrent version = 1.0.4.0", UpdatePackage());

    // Children in the order of creation: status, offer, two captions, bar, two buttons.
    ASSERT_EQ (dialog.getNumChildComponents(), 7);
    EXPECT_EQ (dialog.getWidth(), 430);
    EXPECT_EQ (dialog.getHeight(), 440);

    // text is nullptr for the progress bar, which has no text to check.
    struct Row { int child; juce::Rectangle<int> bounds; const char* text; };

    const Row rows[] =
    {
        { 0, {  24, 300, 382,  24 }, "" },
        { 1, {  24,  24, 382, 249 }, "A new version is available!\n\nCurrent version = 1.0.4.0" },
        { 2, {  24, 275, 150,  24 }, "Status" },
        { 3, {  24, 328, 150,  24 }, "Progress" },
        { 4, {  24, 352, 382,  24 }, nullptr },
        { 5, {  24, 392, 150,  24 }, "Download and Install" },
        { 6, { 256, 392, 150,  24 }, "Cancel" },
    };

    for (const auto& row : rows)
    {
        auto* child = dialog.getChildComponent (row.child);
        EXPECT_EQ (child->getBounds(), row.bounds) << "child " << row.child;

        // Both editors are read-only with the same white background and outline, and only child 1,
        // the offer, is multi-line.
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
        {
            EXPECT_EQ (editor->getText(), row.text);
            EXPECT_TRUE (editor->isReadOnly());
            EXPECT_EQ (editor->isMultiLine(), row.child == 1);
            EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFFFFFFFF));
            EXPECT_EQ (editor->findColour (juce::TextEditor::outlineColourId), juce::Colour (0x80000000));
        }
        else if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (label->getText(), row.text);
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centredLeft);
        }
        else if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            EXPECT_EQ (button->getButtonText(), row.text);
            // Each button's tooltip repeats its caption.
            EXPECT_EQ (button->getTooltip(), row.text);
        }
        else
        {
            EXPECT_NE (dynamic_cast<juce::ProgressBar*> (child), nullptr);
        }
    }
}

TEST (UpdateDialog, WindowSettings)
{
    UpdateDialog dialog ("offer", UpdatePackage());
    UpdateDialogWindow window (dialog);

    EXPECT_EQ (window.getName(), "Check Update");
    EXPECT_EQ (window.getBackgroundColour(), juce::Colour (0xFFF0F0F0));
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getContentComponent(), &dialog);
    // Of the three title-bar buttons, only the close button may be set.
    EXPECT_EQ (window.getDesktopWindowStyleFlags() & (juce::ComponentPeer::windowHasMinimiseButton
                                                      | juce::ComponentPeer::windowHasMaximiseButton
                                                      | juce::ComponentPeer::windowHasCloseButton),
               juce::ComponentPeer::windowHasCloseButton);
}

TEST (UpdateDialog, CancelBeforeAnyDownloadClosesTheWindow)
{
    ScopedTempFolder temp;
    ShownDialog shown (makePackage (temp.getChildFile ("Setup.zip")));

    // A new dialog is idle, so Cancel takes the close path, not the stop path.
    EXPECT_TRUE (shown.dialog.isIdle());
    shown.click ("Cancel");

    EXPECT_FALSE (shown.window.isVisible());
    // Closing while idle never touches the archive path.
    EXPECT_FALSE (temp.getChildFile ("Setup.zip").exists());
}

TEST (UpdateDialog, CloseButtonAndEscapeCloseAnIdleDialog)
{
    ScopedTempFolder temp;

    // A fresh dialog and window for each pass, because the first pass hides its window.
    for (const auto viaEscape : { false, true })
    {
        ShownDialog shown (makePackage (temp.getChildFile ("Setup.zip")));

        if (viaEscape)
            pressEscape (shown.window);
        else
            shown.window.closeButtonPressed();

        EXPECT_FALSE (shown.window.isVisible()) << (viaEscape ? "Escape" : "close button");
    }
}

TEST_F (UpdateDialogServer, CancelDuringTheDownloadKeepsTheWindowOpen)
{
    setArchive ("Setup.zip", makeRandomData (400000));
    // At 20000 bytes a second the 400000 bytes take about 20 seconds, which leaves time to act in
    // the middle.
    setFaults (R"({ "archive": { "bytesPerSecond": 20000 } })");
    const auto archive = temp.getChildFile ("Setup.zip");
    ShownDialog shown (makePackage (archive));

    shown.click ("Download and Install");
    EXPECT_FALSE (shown.dialog.isIdle());
    // Waits for the first written bytes, so the download is surely under way when closing is
    // tried.
    ASSERT_TRUE (dispatchUntil ([&] { return archive.getSize() > 0; }));

    // None of the ways to close the window works while the download runs.
    shown.window.closeButtonPressed();
    pressEscape (shown.window);
    shown.window.userTriedToCloseWindow();
    EXPECT_TRUE (shown.window.isVisible());

    shown.click ("Cancel");
    // The first Cancel only asks the download to stop, and the button stays disabled until the
    // dialog is idle again.
    EXPECT_FALSE (shown.button ("Cancel").isEnabled());

    ASSERT_TRUE (dispatchUntil ([&] { return shown.dialog.isIdle(); }));
    EXPECT_TRUE (shown.button ("Cancel").isEnabled());
    EXPECT_TRUE (shown.window.isVisible());
    // No cancel text replaces the status; it keeps the download's last message.
    EXPECT_EQ (shown.getStatus(), "Downloading file Setup.zip");
    ASSERT_TRUE (shown.dialog.waitForThreadToExit (20000));
    // The partly written archive is removed when the stopped download ends.
    EXPECT_FALSE (archive.exists());

    // Now idle, the same Cancel closes the window.
    shown.click ("Cancel");
    EXPECT_FALSE (shown.window.isVisible());
}

TEST_F (UpdateDialogServer, CancelAfterTheDownloadEndedButBeforeItsMessageInstallsNothing)
{
    const auto data = makeSetupArchive (1000);
    setArchive ("Setup.zip", data);
    const auto archive = temp.getChildFile ("Setup.zip");
    ShownDialog shown (makePackage (archive, data));

    // The dialog's thread tells the dialog of its end by a change message; held back here, so that
    // Cancel comes between the thread's end and the handling of its message.
    shown.dialog.removeChangeListener (&shown.dialog);
    shown.click ("Download and Install");
    ASSERT_TRUE (dispatchUntil ([&] { return ! shown.dialog.isThreadRunning(); }));
    // The thread has already read and removed the file, so only the dialog holds the result.
    EXPECT_FALSE (archive.exists());
    shown.click ("Cancel");

    shown.dialog.addChangeListener (&shown.dialog);
    // Delivers the held message at once on this thread, after the Cancel.
    shown.dialog.sendSynchronousChangeMessage();

    EXPECT_TRUE (shown.dialog.isIdle());
    EXPECT_TRUE (shown.window.isVisible());
    EXPECT_TRUE (shown.button ("Cancel").isEnabled());
    // The Cancel that came first discards the result, so handling the message installs nothing and
    // leaves the dialog open and idle.
    EXPECT_FALSE (shown.dialog.takeVerifiedArchive().has_value());

    shown.click ("Cancel");
    EXPECT_FALSE (shown.window.isVisible());
    EXPECT_FALSE (shown.dialog.takeVerifiedArchive().has_value());
}

TEST_F (UpdateDialogServer, ADownloadCanBeStartedAgainAfterAFailureOrACancel)
{
    struct RetryCase
    {
        const char* name;
        const char* faults;
        bool cancel;
        const char* statusAfterFirst;
    };

    const RetryCase cases[] =
    {
        { "failed",    R"({ "archive": { "status": 404 } })",           false, "Server replied with response code 404" },
        { "cancelled", R"({ "archive": { "bytesPerSecond": 20000 } })", true,  "Downloading file Setup.zip" },
    };

    const auto data = makeSetupArchive (300000);
    setArchive ("Setup.zip", data);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setFaults (c.faults);
        // Clearing the log makes getRequestedRanges count only this case's requests.
        serverRoot.getChildFile ("requests.log").deleteFile();
        const auto archive = temp.getChildFile ("Setup.zip");
        ShownDialog shown (makePackage (archive, data));

        shown.click ("Download and Install");

        if (c.cancel)
        {
            ASSERT_TRUE (dispatchUntil ([&] { return archive.getSize() > 0; }));
            shown.click ("Cancel");
        }

        ASSERT_TRUE (dispatchUntil ([&] { return shown.dialog.isIdle(); }));
        EXPECT_EQ (shown.getStatus(), c.statusAfterFirst);
        EXPECT_TRUE (shown.window.isVisible());
        EXPECT_TRUE (shown.button ("Cancel").isEnabled());
        EXPECT_FALSE (archive.exists());

        // Clicked at once, while the first download's threads may still be reporting their end.
        setFaults ("{}");
        shown.click ("Download and Install");
        // The window hides once the second download verifies.
        ASSERT_TRUE (dispatchUntil ([&] { return ! shown.window.isVisible(); }));

        // Read and deleted as it was verified: only the verified bytes are left to unpack.
        EXPECT_FALSE (archive.exists());
        auto verified = shown.dialog.takeVerifiedArchive();
        ASSERT_TRUE (verified.has_value());
        EXPECT_FALSE (shown.dialog.takeVerifiedArchive().has_value());
        const auto unpacked = temp.getChildFile (c.name);
        ASSERT_TRUE (verified->unpackInto (unpacked).wasOk());
        juce::MemoryBlock payload;
        unpacked.getChildFile ("payload").loadFileAsData (payload);
        EXPECT_EQ (payload, makeRandomData (300000));
        EXPECT_EQ (shown.getStatus(), "Downloading file Setup.zip");
        // Two requests, neither with a Range header: the retry starts afresh instead of resuming
        // the first attempt's file.
        EXPECT_EQ (getRequestedRanges(), juce::StringArray ("", ""));
    }
}

TEST_F (UpdateDialogServer, StoppingADownloadThatDripsEndsItsThreadsWithoutTheMessageLoop)
{
    // The whole archive arrives, then the answer stays open. While the message thread waits for
    // the download to stop, the transfer's progress must not wait for the message thread.
    const auto data = makeSetupArchive (1000);
    setArchive ("Setup.zip", data);
    setFaults (R"({ "archive": { "dripSeconds": 60 } })");
    const auto archive = temp.getChildFile ("Setup.zip");
    ShownDialog shown (makePackage (archive, data));

    shown.click ("Download and Install");
    ASSERT_TRUE (dispatchUntil ([&] { return ! getRequestedRanges().isEmpty(); }));
    // Lets the message loop run for 1.5 seconds with a predicate that is never true, while the
    // server holds the answer open.
    dispatchUntil ([] { return false; }, 1500);

    const auto start = juce::Time::getMillisecondCounter();
    // Called without pumping messages; the download's threads must end by themselves, within the 5
    // seconds checked below.
    shown.dialog.stopDownload();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u);

    EXPECT_FALSE (shown.dialog.isThreadRunning());
    EXPECT_FALSE (archive.exists());
    EXPECT_FALSE (shown.dialog.takeVerifiedArchive().has_value());
    // Even after up to a second of pending messages, nothing verified is left to take.
    dispatchUntil ([&] { return shown.dialog.isIdle(); }, 1000);
    EXPECT_FALSE (shown.dialog.takeVerifiedArchive().has_value());
}
