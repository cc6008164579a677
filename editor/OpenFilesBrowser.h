#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE's file browser for opening one file or several, whose name field takes a typed or pasted
    path as the single-file browser's does. JUCE 7.0.5 makes the field read-only whenever several
    files may be chosen, since their joined names name no file; here it is read-only only while it
    shows several files chosen in the list, and the first key that edits it gives it back to the user.

    Return in the field opens the file that the typed path names: absolute, relative to the folder
    shown, or from "~". A folder is entered instead, as JUCE's browser does, and a path that names
    nothing stays in the field to be corrected. Several files chosen in the list open with the
    dialog's Open button, or with Return.
*/
class OpenFilesBrowser  : public juce::FileBrowserComponent
{
public:
    /** Starts in the folder; an empty File starts in the current working folder. */
    OpenFilesBrowser (const juce::File& initialFolder, const juce::FileFilter* filter);
    ~OpenFilesBrowser() override;

    /** What the dialog's Open button takes: the files chosen in the list while the field shows
        several, otherwise the existing file the field names; empty when there is none.
    */
    juce::Array<juce::File> getChosenFiles() const;

    /** The file or folder the field's text names. */
    juce::File getTypedFile() const;

    void selectionChanged() override;

private:
    struct FieldKeys;

    void returnInField();
    void takeFieldForTyping();
    int countFilesChosenInList() const;

    juce::TextEditor* const nameField;
    std::unique_ptr<FieldKeys> fieldKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpenFilesBrowser)
};

/** Asks for files to open, one or several: the platform's own dialog where JUCE has one (Windows,
    or zenity or kdialog on Linux), otherwise JUCE's dialog around an OpenFilesBrowser. Empty when
    cancelled.
*/
juce::Array<juce::File> chooseFilesToOpen (const juce::String& title, const juce::String& filePatterns);
