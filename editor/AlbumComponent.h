#pragma once

#include "editor/WindowWork.h"
#include "release/DeliveryCheck.h"
#include "release/ReleaseOpening.h"
#include "release/ReleaseSave.h"
#include "release/TrackSummary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class CodeCell;

/** The album window: a release's files in a table, one row each with its number, name, format, the code
    it carries and its new code, which can be typed, pasted as a column or numbered; rows move up and
    down; each row shows where its copy goes. "Save all" asks for a folder, checks the whole release and
    writes every copy into that folder, or where the manifest a row came from puts it, under the progress
    window, all or nothing. "Verify..." checks the copies just saved, or those in a chosen folder,
    against the rows as corvana-cli verify --expect does. The work itself is the release layer's;
    this component wires the table to it.
*/
class AlbumComponent  : public juce::Component,
                        public juce::TableListBoxModel,
                        public WindowWork
{
public:
    enum Column { numberColumn = 1, fileColumn, formatColumn, currentCodeColumn, newCodeColumn, destinationColumn, statusColumn };

    explicit AlbumComponent (const ReleaseOpening& opening);
    ~AlbumComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int column, bool selected, juce::Component* existing) override;
    juce::String getCellTooltip (int row, int column) override;

    void run() override;
    bool isWorking() const noexcept override    { return work != Work::none; }

    /** The rows as they stand: order, codes as typed, destinations where chosen. */
    std::vector<ReleaseRow> getRows() const;
    juce::String getStatus (int row) const;
    int getSelectedRow() const;
    void selectRow (int row);

    /** Replaces the rows with a release's. */
    void setRelease (const ReleaseOpening& opening);
    void setCode (int row, const juce::String& code);
    void moveSelectedRow (int offset);

    /** Lines of pasted text as codes, one per row from the given one down. */
    void pasteCodes (int fromRow, const juce::String& text);

    /** Codes counting up from the first row's, one per row. */
    void numberFromFirstCode();

    /** Replaces the rows with a manifest's or a sheet's; one that names files outside its folder
        asks first.
    */
    void importDocument (const juce::File& document);
    void exportManifest (const juce::File& manifest);
    void saveAll();

    /** Checks each row's copy: where the last Save all put it, or else in a chosen folder, by the
        name Save all gives it. Each row's status shows what the check found.
    */
    void verify();

protected:
    /** The folder the copies go into; an empty File when cancelled. */
    virtual juce::File chooseDestinationFolder();

    /** One question for all destinations that exist already: replace them? */
    virtual bool confirmReplacing (const juce::Array<juce::File>& existing);

    /** One question for all rows whose copies go outside the chosen folder: write them there? */
    virtual bool confirmWritingOutside (const juce::File& folder, const juce::StringArray& rows);

    /** One question for a CUE sheet's files outside its folder: go on with them? */
    virtual bool confirmOutsideFiles (const juce::StringArray& outsideFiles);

    /** The folder whose copies "Verify..." checks; an empty File when cancelled. */
    virtual juce::File chooseFolderToVerify();

private:
    struct Track
    {
        ReleaseRow row;
        TrackSummary summary;
        juce::String status;
        bool destinationGiven = false;      // by the manifest the row came from
    };

    std::array<juce::TextButton*, 8> getButtons() noexcept;
    void buttonClicked (juce::Button& button);
    void focusCode (int row);
    bool chooseMissingDestinations();
    void placeCopiesIn (const juce::File& folder);
    void showStatuses (const juce::StringArray& statuses);
    void showCheck();
    juce::File chooseFolder (const juce::String& title) const;
    void refreshTable();
    void dropCellFocus();

    enum class Work { none, save, check };

    std::vector<Track> tracks;
    bool releaseSaved = false;              // every row's copy is where its destination says
    Work work = Work::none;
    std::vector<ReleaseRow> rowsToSave;
    ReleaseSave::Outcome saveOutcome;
    juce::Array<juce::File> filesToCheck;
    std::vector<ReleaseRow> rowsToCheck;
    DeliveryCheck checkOutcome;

    juce::Label titleLabel;
    juce::TableListBox table { {}, this };
    juce::TextButton moveUpButton { "Move up" }, moveDownButton { "Move down" }, numberButton { "Number from" },
                     importCsvButton { "Import CSV" }, importCueButton { "Import CUE" }, exportCsvButton { "Export CSV" },
                     saveAllButton { "Save all" }, verifyButton { juce::CharPointer_UTF8 ("Verify\xe2\x80\xa6") };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlbumComponent)
};
