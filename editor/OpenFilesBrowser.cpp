#include "editor/OpenFilesBrowser.h"

using namespace juce;

namespace
{
    /** The browser's file-name field, its only text editor of its own. */
    TextEditor* findNameField (const Component& browser)
    {
        for (auto* child : browser.getChildren())
            if (auto* field = dynamic_cast<TextEditor*> (child))
                return field;

        jassertfalse;
        return nullptr;
    }

    bool editsText (const KeyPress& key)
    {
        const auto command = ModifierKeys::commandModifier;

        return (key.getTextCharacter() >= ' ' && ! key.getModifiers().isCommandDown())
            || key.isKeyCode (KeyPress::backspaceKey)
            || key.isKeyCode (KeyPress::deleteKey)
            || key == KeyPress ('v', command, 0)
            || key == KeyPress ('x', command, 0)
            || key == KeyPress (KeyPress::insertKey, ModifierKeys::shiftModifier, 0);
    }
}

/** Keys reach the field's listeners before the field itself, read-only or not. */
struct OpenFilesBrowser::FieldKeys  : public KeyListener
{
    explicit FieldKeys (OpenFilesBrowser& b)  : browser (b) {}

    bool keyPressed (const KeyPress& key, Component*) override
    {
        if (! browser.nameField->isReadOnly())
            return false;

        // The field shows the files chosen in the list: Return opens them, as the dialog's button.
        if (key.isKeyCode (KeyPress::returnKey))
        {
            browser.fileDoubleClicked (browser.getSelectedFile (0));
            return true;
        }

        if (editsText (key))
            browser.takeFieldForTyping();

        return false;
    }

    OpenFilesBrowser& browser;
};

OpenFilesBrowser::OpenFilesBrowser (const File& initialFolder, const juce::FileFilter* filter)
    : FileBrowserComponent (openMode | canSelectFiles | canSelectMultipleItems, initialFolder, filter, nullptr),
      nameField (findNameField (*this)),
      fieldKeys (std::make_unique<FieldKeys> (*this))
{
    if (nameField == nullptr)
        return;

    nameField->setReadOnly (false);
    nameField->addKeyListener (fieldKeys.get());
    nameField->onReturnKey = [this] { returnInField(); };

    // The browser's own handler tells the dialog that the name changed. Typing also lets go of the
    // list's choice, which would otherwise take the field back when the field loses the focus.
    nameField->onTextChange = [this, tellDialog = nameField->onTextChange]
    {
        deselectAllFiles();
        tellDialog();
    };
}

OpenFilesBrowser::~OpenFilesBrowser()
{
    if (nameField != nullptr)
        nameField->removeKeyListener (fieldKeys.get());
}

File OpenFilesBrowser::getTypedFile() const
{
    // getChildFile takes an absolute path, "~" and ".." as they are.
    return getRoot().getChildFile (nameField != nullptr ? nameField->getText().trim() : String());
}

Array<File> OpenFilesBrowser::getChosenFiles() const
{
    Array<File> files;

    if (nameField == nullptr || nameField->isReadOnly())
    {
        for (int i = 0; i < getNumSelectedFiles(); ++i)
            files.add (getSelectedFile (i));
    }
    else if (getTypedFile().existsAsFile())
    {
        files.add (getTypedFile());
    }

    return files;
}

void OpenFilesBrowser::selectionChanged()
{
    // Set before the browser tells the dialog, which judges its Open button by the field: read-only,
    // the field stands for the files chosen in the list; editable, for the one file it names.
    if (nameField != nullptr)
        nameField->setReadOnly (countFilesChosenInList() > 1);

    FileBrowserComponent::selectionChanged();
}

void OpenFilesBrowser::returnInField()
{
    const auto typed = getTypedFile();

    if (typed.isDirectory())
    {
        setRoot (typed);
        nameField->setText ({});
    }
    else if (typed.existsAsFile())
    {
        // As a double click on it: the dialog judges the field and presses its Open button.
        nameField->setText (typed.getFullPathName(), false);
        fileDoubleClicked (typed);
    }
}

void OpenFilesBrowser::takeFieldForTyping()
{
    nameField->setReadOnly (false);
    deselectAllFiles();
}

int OpenFilesBrowser::countFilesChosenInList() const
{
    const auto* list = getDisplayComponent();
    int count = 0;

    for (int i = 0; i < list->getNumSelectedFiles(); ++i)
        if (const auto file = list->getSelectedFile (i); file.existsAsFile() && isFileSuitable (file))
            ++count;

    return count;
}

Array<File> chooseFilesToOpen (const String& title, const String& filePatterns)
{
    if (FileChooser::isPlatformDialogAvailable())
    {
        FileChooser chooser (title, File(), filePatterns);
        return chooser.browseForMultipleFilesToOpen() ? chooser.getResults() : Array<File>();
    }

    const WildcardFileFilter filter (filePatterns, {}, {});
    OpenFilesBrowser browser (File(), &filter);
    FileChooserDialogBox dialog (title, {}, browser, false, browser.findColour (AlertWindow::backgroundColourId));
    return dialog.show() ? browser.getChosenFiles() : Array<File>();
}
