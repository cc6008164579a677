#include "editor/OpenFilesBrowser.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** Lets the framework deliver what it posted: the field's change message, the dialog's click. */
    void dispatchMessages()    { MessageManager::getInstance()->runDispatchLoopUntil (20); }

    /** The open dialog as chooseFilesToOpen() shows it, modal, on a folder with a.wav, b.wav, notes.txt
        and sub/inner.wav; keys go through the window's peer, as the system's keys do: to the focused
        component's key listeners first, then to the component.
    */
    struct OpenDialog
    {
        explicit OpenDialog (const File& folder)
            : browser (folder, &filter),
              box ("Open a wav file...", {}, browser, false, Colours::white)
        {
            box.centreWithDefaultSize();
            box.enterModalState (true, ModalCallbackFunction::create ([this] (int r) { result = r; }), false);

            // The folder is read on a thread of its own.
            for (int i = 0; i < 200 && (list().directoryContentsList.isStillLoading() || rowCount() < 3); ++i)
                dispatchMessages();
        }

        ~OpenDialog()    { box.exitModalState (0); }

        DirectoryContentsDisplayComponent& list() const    { return *browser.getDisplayComponent(); }
        int rowCount() const    { return list().directoryContentsList.getNumFiles(); }

        TextEditor& field() const
        {
            for (auto* child : browser.getChildren())
                if (auto* editor = dynamic_cast<TextEditor*> (child))
                    return *editor;

            throw std::runtime_error ("no name field");
        }

        /** Chooses the named files in the list, as clicks with Ctrl held would; again until the choice
            holds, as a list that has just read its folder clears its choice once more.
        */
        void choose (const StringArray& names)
        {
            auto& listBox = dynamic_cast<ListBox&> (list());

            for (int attempt = 0; attempt < 50 && listBox.getNumSelectedRows() != names.size(); ++attempt)
            {
                listBox.deselectAllRows();

                for (int row = 0; row < rowCount(); ++row)
                    if (names.contains (list().directoryContentsList.getFile (row).getFileName()))
                        listBox.selectRow (row, false, false);

                dispatchMessages();
            }
        }

        /** Gives the field the focus once the window has it; focusing selects the field's text. */
        bool focusField()
        {
            const auto focused = [this] { return box.getPeer()->isFocused() && field().hasKeyboardFocus (false); };

            for (int i = 0; i < 100 && ! focused(); ++i)
            {
                field().grabKeyboardFocus();
                dispatchMessages();
            }

            return focused();
        }

        /** A key as the system delivers it, to the field that focusField() focused: should the window
            manager's late focus events have handed the focus to the dialog box itself, the field
            takes it back first, its caret where typing left it.
        */
        void send (const KeyPress& key)
        {
            if (! field().hasKeyboardFocus (false))
            {
                field().grabKeyboardFocus();
                field().moveCaretToEnd();
            }

            box.getPeer()->handleKeyPress (key);
        }

        void press (const KeyPress& key)
        {
            send (key);
            dispatchMessages();
        }

        void type (const String& text)
        {
            for (const auto c : text)
                send (KeyPress ((int) c, {}, c));

            dispatchMessages();
        }

        void pressReturn()    { press (KeyPress (KeyPress::returnKey)); }

        void clickOpen()
        {
            for (auto* child : box.getContentComponent()->getChildren())
                if (auto* button = dynamic_cast<TextButton*> (child); button != nullptr && button->getButtonText() == "Open")
                    button->triggerClick();

            dispatchMessages();
        }

        /** Whether the dialog ended with its Open button; dispatches until it has ended or a while has passed. */
        bool opened()
        {
            for (int i = 0; i < 25 && result < 0; ++i)
                dispatchMessages();

            return result == 1;
        }

        const WildcardFileFilter filter { "*.wav", {}, {} };
        OpenFilesBrowser browser;
        FileChooserDialogBox box;
        int result = -1;
    };

    struct OpenFilesBrowserTest  : public ::testing::Test
    {
        void SetUp() override
        {
            for (const auto* name : { "a.wav", "b.wav", "notes.txt", "sub/inner.wav" })
                folder.getChildFile (name).create();

            home.create();
        }

        void TearDown() override    { home.deleteFile(); }

        ScopedTempFolder folder;
        // The tests' home is a folder of their own (tests/support/TestMain.cpp).
        const File home { File::getSpecialLocation (File::userHomeDirectory).getChildFile ("home.wav") };
    };
}

TEST_F (OpenFilesBrowserTest, ReturnOpensATypedFileAndEntersATypedFolder)
{
    struct Case
    {
        String typed;
        Array<File> opened;     // empty: the dialog stays
        File shownFolder;
        String fieldAfter;
    };

    const auto a = folder.getChildFile ("a.wav"), b = folder.getChildFile ("b.wav");
    const auto sub = folder.getChildFile ("sub"), inner = sub.getChildFile ("inner.wav");
    const auto& shown = folder.get();

    const Case cases[] =
    {
        { b.getFullPathName(),                    { b },     shown, {} },
        { "b.wav",                                { b },     shown, {} },
        { "sub/inner.wav",                        { inner }, shown, {} },
        { "  " + a.getFullPathName() + "  ",      { a },     shown, {} },   // pasted with blanks around
        { "~/home.wav",                           { home },  shown, {} },
        // A file that the filter hides can still be named.
        { "notes.txt",                            { folder.getChildFile ("notes.txt") }, shown, {} },
        { sub.getFullPathName(),                  {},        sub, "" },
        { "sub",                                  {},        sub, "" },
        { "~",                                    {},        home.getParentDirectory(), "" },
        { "missing.wav",                          {},        shown, "missing.wav" },
        { folder.getChildFile ("gone/a.wav").getFullPathName(), {}, shown, folder.getChildFile ("gone/a.wav").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        OpenDialog dialog (folder.get());
        ASSERT_TRUE (dialog.focusField()) << c.typed;

        dialog.type (c.typed);
        dialog.pressReturn();

        EXPECT_EQ (dialog.opened(), ! c.opened.isEmpty()) << c.typed << "; the field holds " << dialog.field().getText();
        EXPECT_EQ (dialog.browser.getChosenFiles(), c.opened) << c.typed;

        if (c.opened.isEmpty())
        {
            EXPECT_EQ (dialog.browser.getRoot(), c.shownFolder) << c.typed;
            EXPECT_EQ (dialog.field().getText(), c.fieldAfter) << c.typed;
        }
    }
}

TEST_F (OpenFilesBrowserTest, FilesChosenInTheListOpenWithTheButtonOrReturn)
{
    struct Case { StringArray chosen; bool withReturn; bool fieldReadOnly; };

    const Case cases[] =
    {
        { { "a.wav" },                false, false },
        { { "a.wav", "b.wav" },       false, true },
        { { "a.wav", "b.wav" },       true,  true },
        // A folder chosen with them is neither opened nor counted.
        { { "a.wav", "b.wav", "sub" }, false, true },
        { { "b.wav", "sub" },         false, false },
    };

    for (const auto& c : cases)
    {
        const auto what = c.chosen.joinIntoString (" ") + (c.withReturn ? " with Return" : "");
        OpenDialog dialog (folder.get());

        dialog.choose (c.chosen);
        EXPECT_EQ (dialog.field().isReadOnly(), c.fieldReadOnly) << what;

        if (c.withReturn)
        {
            ASSERT_TRUE (dialog.focusField()) << what;
            dialog.pressReturn();
        }
        else
        {
            dialog.clickOpen();
        }

        Array<File> expected;

        for (const auto& name : c.chosen)
            if (name.endsWith (".wav"))
                expected.add (folder.getChildFile (name));

        EXPECT_TRUE (dialog.opened()) << what;
        EXPECT_EQ (dialog.browser.getChosenFiles(), expected) << what;
    }
}

TEST_F (OpenFilesBrowserTest, TypingOverSeveralChosenFilesStartsATypedPath)
{
    OpenDialog dialog (folder.get());
    dialog.choose ({ "a.wav", "b.wav" });
    ASSERT_TRUE (dialog.field().isReadOnly());
    ASSERT_TRUE (dialog.focusField());

    // Keys that only select or copy leave the choice as it is.
    dialog.press (KeyPress ('a', ModifierKeys::commandModifier, 0));
    dialog.press (KeyPress ('c', ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (dialog.field().isReadOnly());
    EXPECT_EQ (dialog.list().getNumSelectedFiles(), 2);

    dialog.type ("sub/inner.wav");

    EXPECT_FALSE (dialog.field().isReadOnly());
    EXPECT_EQ (dialog.list().getNumSelectedFiles(), 0);
    EXPECT_EQ (dialog.field().getText(), "sub/inner.wav");

    // Leaving the field keeps what was typed: the list no longer holds a choice to put back.
    dialog.browser.selectionChanged();
    EXPECT_EQ (dialog.field().getText(), "sub/inner.wav");

    dialog.clickOpen();

    EXPECT_TRUE (dialog.opened());
    EXPECT_EQ (dialog.browser.getChosenFiles(), Array<File> { folder.getChildFile ("sub/inner.wav") });
}
