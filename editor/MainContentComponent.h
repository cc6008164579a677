#pragma once

#include "editor/WindowWork.h"
#include "release/ReleaseOpening.h"
#include "ui/HelpBubble.h"
#include "wavwrite/TaggedCopyJob.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_extra/juce_gui_extra.h>

/** The main window's content: the title, the initiative link, the opened file's name, the
    ISRC field and the open and save buttons. It is also the worker thread, with its modal
    progress window, that writes the tagged copy. A .wav file dropped on it before any file
    was opened is opened as if chosen with the open button. Several files, a folder, a CSV
    manifest or a CUE sheet, chosen or dropped, make a release, which onReleaseOpened takes.
*/
class MainContentComponent  : public juce::Component,
                              public juce::FileDragAndDropTarget,
                              public juce::Button::Listener,
                              public juce::TextEditor::Listener,
                              public WindowWork
{
public:
    /** The settings hold "checkupdates", "lastchecked" and "bubbleshown"; without them neither
        the update check nor the help bubble runs. They must outlive the component.
    */
    explicit MainContentComponent (juce::PropertiesFile* settings);
    ~MainContentComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void run() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The open button's work once a file has been chosen. */
    void openFile (const juce::File& file);

    /** The open button's work once files have been chosen: one WAV file opens here, anything
        else as a release, passed to onReleaseOpened; a CUE sheet that names files outside its
        folder asks first.
    */
    void openFiles (const juce::Array<juce::File>& files);

    /** Takes a release that was opened; the album window shows it. */
    std::function<void (const ReleaseOpening&)> onReleaseOpened;

    bool isWorking() const noexcept override    { return saveJob != nullptr; }

protected:
    /** Asks where to save the copy, starting at the opened file; an empty File when cancelled. */
    virtual juce::File chooseDestination();

    /** One question for a CUE sheet's files outside its folder: go on with them? */
    virtual bool confirmOutsideFiles (const juce::StringArray& outsideFiles);

private:
    void openWavFile();
    void saveWavFile();
    void showHelpBubble();

    juce::PropertiesFile* const settings;
    juce::File currentFile;
    std::unique_ptr<juce::AudioFormatReader> reader;
    std::unique_ptr<TaggedCopyJob> saveJob;
    juce::Result copyResult { juce::Result::ok() };
    juce::String fileIsrc;

    // Children, owned and deleted by this component.
    juce::TextButton* openButton = nullptr;
    juce::TextButton* saveButton = nullptr;
    juce::Label* titleLabel = nullptr;
    juce::Label* fileNameLabel = nullptr;
    juce::TextEditor* isrcEditor = nullptr;
    juce::Label* isrcLabel = nullptr;
    juce::HyperlinkButton* initiativeLink = nullptr;

    std::unique_ptr<HelpBubble> helpBubble;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
