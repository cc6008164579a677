#include "tests/UpdateServerFixture.h"
#include "update/UpdateDialogWindow.h"

namespace
{
    template <typename ComponentType>
    ComponentType* findChild (juce::Component& parent, std::function<bool (ComponentType&)> matches)
    {
        for (auto* child : parent.getChildren())
            if (auto* c = dynamic_cast<ComponentType*> (child); c != nullptr && matches (*c))
                return c;

        return nullptr;
    }

    /** The dialog in its window, as the update check shows it, with handles on its controls. */
    struct ShownDialog
    {
        explicit ShownDialog (const juce::File& archive, const juce::String& fileName = "Setup")
            : dialog ("A new version is available!", UpdateServer::getDownloadUrl (fileName), archive),
              window (dialog)
        {
            window.centreWithSize (window.getWidth(), window.getHeight());
            window.setVisible (true);
        }

        juce::TextButton& button (const juce::String& text)
        {
            auto* b = findChild<juce::TextButton> (dialog, [&] (auto& tb) { return tb.getButtonText() == text; });
            jassert (b != nullptr);
            return *b;
        }

        void click (const juce::String& text)    { dialog.buttonClicked (&button (text)); }

        juce::String getStatus()
        {
            return findChild<juce::TextEditor> (dialog, [] (auto& e) { return ! e.isMultiLine(); })->getText();
        }

        UpdateDialog dialog;
        UpdateDialogWindow window;
    };

    // As the window's peer delivers the key: through the component's public entry point.
    void pressEscape (juce::Component& window)
    {
        window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }

    using UpdateDialogServer = UpdateServerTest;
}

TEST (UpdateDialog, CancelBeforeAnyDownloadClosesTheWindow)
{
    ScopedTempFolder temp;
    ShownDialog shown (temp.getChildFile ("Setup.zip"));

    EXPECT_TRUE (shown.dialog.isIdle());
    shown.click ("Cancel");

    EXPECT_FALSE (shown.window.isVisible());
    EXPECT_FALSE (temp.getChildFile ("Setup.zip").exists());
}

TEST (UpdateDialog, CloseButtonAndEscapeCloseAnIdleDialog)
{
    ScopedTempFolder temp;

    for (const auto viaEscape : { false, true })
    {
        ShownDialog shown (temp.getChildFile ("Setup.zip"));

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
    setFaults (R"({ "archive": { "bytesPerSecond": 20000 } })");
    const auto archive = temp.getChildFile ("Setup.zip");
    ShownDialog shown (archive);

    shown.click ("Download and Install");
    EXPECT_FALSE (shown.dialog.isIdle());
    ASSERT_TRUE (dispatchUntil ([&] { return archive.getSize() > 0; }));

    // None of the ways to close the window works while the download runs.
    shown.window.closeButtonPressed();
    pressEscape (shown.window);
    shown.window.userTriedToCloseWindow();
    EXPECT_TRUE (shown.window.isVisible());

    shown.click ("Cancel");
    EXPECT_FALSE (shown.button ("Cancel").isEnabled());

    ASSERT_TRUE (dispatchUntil ([&] { return shown.dialog.isIdle(); }));
    EXPECT_TRUE (shown.button ("Cancel").isEnabled());
    EXPECT_TRUE (shown.window.isVisible());
    EXPECT_EQ (shown.getStatus(), "Downloading file Setup.zip");
    ASSERT_TRUE (shown.dialog.waitForThreadToExit (20000));
    EXPECT_FALSE (archive.exists());

    shown.click ("Cancel");
    EXPECT_FALSE (shown.window.isVisible());
}

TEST_F (UpdateDialogServer, AFailedDownloadCanBeStartedAgain)
{
    const auto data = makeRandomData (100000);
    setArchive ("Setup.zip", data);
    setFaults (R"({ "archive": { "status": 404 } })");
    const auto archive = temp.getChildFile ("Setup.zip");
    ShownDialog shown (archive);

    shown.click ("Download and Install");
    ASSERT_TRUE (dispatchUntil ([&] { return shown.dialog.isIdle(); }));
    EXPECT_EQ (shown.getStatus(), "Server replied with response code 404");
    EXPECT_TRUE (shown.window.isVisible());
    EXPECT_TRUE (shown.button ("Cancel").isEnabled());
    EXPECT_FALSE (archive.exists());

    // Clicked at once, while the failed download's thread may still be returning.
    setFaults ("{}");
    shown.click ("Download and Install");
    ASSERT_TRUE (dispatchUntil ([&] { return ! shown.window.isVisible(); }));

    juce::MemoryBlock written;
    archive.loadFileAsData (written);
    EXPECT_EQ (written, data);
    EXPECT_EQ (shown.getStatus(), "Downloading file Setup.zip");
}
