/*
 * Shows a release as a table of tracks and carries out the album window's edits, save and
 * verification. setRelease builds the tracks vector from a ReleaseOpening, reading each file's
 * summary and keeping the document's row order or taking trackOrder's. Every later edit (typed,
 * pasted or numbered codes, moved rows, chosen destinations) writes into tracks and then refreshes
 * or repaints the table. saveAll and verify gather rows on the message thread, copy them into
 * members, set work and call runThread; run() dispatches on work and fills saveOutcome or
 * checkOutcome, which the message thread turns into statuses once runThread returns. The table
 * model callbacks read tracks directly, and only the new-code column gets a component: a CodeCell
 * whose callbacks lead back to setCode, focusCode and pasteCodes.
 */
#include "editor/AlbumComponent.h"

#include "common/ApplicationInfo.h"
#include "editor/CodeCell.h"
#include "editor/OutsideFilesQuestion.h"
#include "release/CodeNumbering.h"
#include "release/CopyInFolder.h"
#include "release/CsvManifest.h"
#include "release/PastedCodes.h"
#include "release/ReleaseChecks.h"
#include "release/TrackOrder.h"
#include "ui/BackgroundGradient.h"
#include "ui/ModalWindows.h"
#include "ui/Palette.h"

#include <algorithm>

using namespace juce;

namespace
{
    constexpr int rowHeight = 26;

    // The status every row gets after a complete save; paintCell compares against it to draw that
    // status grey rather than red.
    const String saved { "Saved" };

    /** The path, or as much of its end as fits after an ellipsis: the end names the file. */
    String fitPathEnd (const String& path, const Font& font, int width)
    {
        // A path that fits whole is drawn whole, so a short path never gets an ellipsis.
        if (font.getStringWidth (path) <= width)
            return path;

        const String ellipsis (CharPointer_UTF8 ("\xe2\x80\xa6"));
        // A larger start leaves a shorter tail, so once fits holds for some start it holds for
        // every later one, which is what lets the loop below search by halves.
        const auto fits = [&] (int start) { return font.getStringWidth (ellipsis + path.substring (start)) <= width; };

        // The first start from which the rest fits; the text only narrows as the start moves on.
        auto low = 1, high = path.length();

        // low starts at 1 so at least one character is dropped; high starts at the length, where
        // only the ellipsis is left, and that is the answer when nothing else fits. For example, a
        // 40-character path whose last 12 characters fit beside the ellipsis has fits(28) true and
        // fits(27) false, so low ends at 28.
        while (low < high)
        {
            // middle is always below high while low < high, so each pass shrinks the range and the
            // loop ends.
            const auto middle = (low + high) / 2;

            if (fits (middle))
                high = middle;
            else
                low = middle + 1;
        }

        return ellipsis + path.substring (low);
    }
}

AlbumComponent::AlbumComponent (const ReleaseOpening& opening)
{
    titleLabel.setFont (Font (29.5f, Font::plain));
    titleLabel.setJustificationType (Justification::centred);
    addAndMakeVisible (titleLabel);

    auto& header = table.getHeader();
    const auto columnFlags = TableHeaderComponent::visible | TableHeaderComponent::resizable;
    // The column ids come from the Column enum, which starts at 1 because JUCE table headers do
    // not accept 0 as a column id. The arguments are width, minimum width and -1 for no maximum.
    header.addColumn ("#", numberColumn, 30, 30, -1, columnFlags);
    header.addColumn ("File", fileColumn, 150, 80, -1, columnFlags);
    header.addColumn ("Format", formatColumn, 195, 80, -1, columnFlags);
    header.addColumn ("Current code", currentCodeColumn, 105, 80, -1, columnFlags);
    header.addColumn ("New code", newCodeColumn, 120, 100, -1, columnFlags);
    header.addColumn ("Destination", destinationColumn, 170, 80, -1, columnFlags);
    header.addColumn ("Status", statusColumn, 190, 80, -1, columnFlags);
    // With stretch-to-fit, the columns share the table's width between them instead of scrolling
    // sideways.
    header.setStretchToFitActive (true);
    table.setRowHeight (rowHeight);
    table.setOutlineThickness (1);
    table.setColour (ListBox::outlineColourId, Palette::textFieldOutline);
    table.setColour (ListBox::backgroundColourId, Palette::textFieldWhite);
    addAndMakeVisible (table);

    for (auto* button : getButtons())
    {
        // The Return that closes a message box must not press the button that opened it again.
        button->setWantsKeyboardFocus (false);
        // Every click goes through buttonClicked, which tells the buttons apart by address.
        button->onClick = [this, button] { buttonClicked (*button); };
        addAndMakeVisible (button);
    }

    // The rows are loaded before the first layout, so the first row is already selected when the
    // window is sized.
    setRelease (opening);
    setSize (1000, 560);
}

AlbumComponent::~AlbumComponent()
{
    // The worker's run() reads rowsToSave, rowsToCheck and the outcomes, all members of this
    // class, so it has to stop before they are destroyed; the base's destructor runs only after
    // them.
    stopThread (threadStopTimeoutMs);
    // The table's rows are destroyed with this component, so a focused code field has to lose its
    // focus first.
    dropCellFocus();
}

void AlbumComponent::dropCellFocus()
{
    // JUCE 7.0.5 asks a table row that is being deleted about its state (a pure virtual call) when
    // a field in it still has the focus as it goes.
    if (table.hasKeyboardFocus (true))
        unfocusAllComponents();
}

void AlbumComponent::paint (Graphics& g)
{
    paintBackgroundGradient (g, getLocalBounds().toFloat());
}

void AlbumComponent::resized()
{
    // The title comes first, then a gap, then the button strip from the bottom; the table takes
    // whatever height is left.
    auto area = getLocalBounds().reduced (16, 12);
    titleLabel.setBounds (area.removeFromTop (34));
    area.removeFromTop (8);

    auto buttons = area.removeFromBottom (32);
    area.removeFromBottom (12);
    table.setBounds (area);

    const auto gap = 8;
    const auto count = (int) getButtons().size();
    // The buttons share the strip's width after the gaps. At the initial 1000 px the strip is 968
    // wide, so (968 - 7 * 8) / 8 = 114 px each; any remainder from the division stays unused at
    // the right.
    const auto buttonWidth = (buttons.getWidth() - (count - 1) * gap) / count;

    for (auto* button : getButtons())
    {
        button->setBounds (buttons.removeFromLeft (buttonWidth));
        buttons.removeFromLeft (gap);
    }
}

// This order is both the left-to-right layout and the set the constructor wires up; the array size
// has to match the number listed.
std::array<TextButton*, 8> AlbumComponent::getButtons() noexcept
{
    return { &moveUpButton, &moveDownButton, &numberButton, &importCsvButton, &importCueButton,
             &exportCsvButton, &saveAllButton, &verifyButton };
}

bool AlbumComponent::keyPressed (const KeyPress& key)
{
    // Command on macOS, Ctrl elsewhere. The paste starts at the selected row, or at row 0 when
    // none is selected and getSelectedRow gives -1.
    if (key == KeyPress ('v', ModifierKeys::commandModifier, 0))
    {
        pasteCodes (jmax (0, getSelectedRow()), SystemClipboard::getTextFromClipboard());
        return true;
    }

    // Other keys are left to the parent.
    return false;
}

//==============================================================================
void AlbumComponent::setRelease (const ReleaseOpening& opening)
{
    // The table's rows are about to change, and a focused cell in a row being replaced must not
    // keep the focus.
    dropCellFocus();

    std::vector<Track> read;
    Array<File> files;
    std::vector<int> trackNumbers;

    for (const auto& row : opening.rows)
    {
        // A row the document could not give a file to has no file to read.
        auto summary = row.problem.isEmpty() ? TrackSummary::read (row.source) : TrackSummary();
        // A problem from the document outranks the one found while reading the file.
        const auto status = row.problem.isNotEmpty() ? row.problem : summary.problem;
        // files and trackNumbers stay in step with read, because trackOrder returns indexes into
        // read.
        files.add (row.source);
        trackNumbers.push_back (summary.trackNumber);
        // destinationGiven records whether the row came with a destination of its own;
        // placeCopiesIn never overwrites such a destination.
        read.push_back ({ row, std::move (summary), status, row.destination != File() });
    }

    tracks.clear();
    // New rows have no copies saved yet, so verify has to ask for a folder again.
    releaseSaved = false;

    // A document's own order is kept as it stands; loose files are put in the order trackOrder
    // derives from their names and embedded track numbers.
    if (opening.fromDocument)
    {
        tracks = std::move (read);
    }
    else
    {
        for (const auto index : trackOrder (files, trackNumbers))
            tracks.push_back (read[index]);
    }

    // For example, "…: 1 track" or "…: 12 tracks".
    titleLabel.setText (ApplicationInfo::brand + " " + ApplicationInfo::name + ": " + String ((int) tracks.size())
                            + (tracks.size() == 1 ? " track" : " tracks"),
                        dontSendNotification);
    refreshTable();

    if (! tracks.empty())
        table.selectRow (0);
}

// Only the rows are returned: summaries and statuses stay with the tracks.
std::vector<ReleaseRow> AlbumComponent::getRows() const
{
    std::vector<ReleaseRow> rows;

    for (const auto& track : tracks)
        rows.push_back (track.row);

    return rows;
}

String AlbumComponent::getStatus (int row) const
{
    // Out-of-range rows, -1 included, get an empty status.
    return isPositiveAndBelow (row, (int) tracks.size()) ? tracks[(size_t) row].status : String();
}

int AlbumComponent::getSelectedRow() const
{
    return table.getSelectedRow();
}

void AlbumComponent::selectRow (int row)
{
    table.selectRow (row);
}

void AlbumComponent::setCode (int row, const String& code)
{
    // Out-of-range rows are ignored, and so are late reports from a cell whose row is gone.
    if (! isPositiveAndBelow (row, (int) tracks.size()))
        return;

    tracks[(size_t) row].row.code = code;
    // Only the row is repainted: the cell that reported the code already shows it.
    table.repaintRow (row);
}

void AlbumComponent::refreshTable()
{
    table.updateContent();

    // updateContent() leaves the cells of unchanged rows as they were.
    for (int row = 0; row < (int) tracks.size(); ++row)
        if (auto* cell = dynamic_cast<CodeCell*> (table.getCellComponent (newCodeColumn, row)))
            cell->showCode (row, tracks[(size_t) row].row.code);

    // The painted columns are redrawn as well, since numbers, statuses and destinations may have
    // changed with the rows.
    table.repaint();
}

void AlbumComponent::moveSelectedRow (int offset)
{
    const auto from = getSelectedRow();
    const auto to = from + offset;

    // Nothing moves at the top or bottom edge, or when no row is selected: from 0 with offset -1
    // gives -1, which is rejected.
    if (! isPositiveAndBelow (from, (int) tracks.size()) || ! isPositiveAndBelow (to, (int) tracks.size()))
        return;

    // The whole Track moves, so each row's summary, status and destination flag stay with its
    // file.
    std::swap (tracks[(size_t) from], tracks[(size_t) to]);
    refreshTable();
    // The selection follows the moved row, so the button can be pressed again to move it further.
    table.selectRow (to);
}

void AlbumComponent::pasteCodes (int fromRow, const String& text)
{
    const auto codes = splitPastedCodes (text);

    // Codes fill rows downward from fromRow, and lines beyond the last row are dropped. For
    // example, five codes pasted at row 8 of 10 fill rows 8 and 9; rows below the pasted lines
    // keep their codes.
    for (int i = 0; i < codes.size() && isPositiveAndBelow (fromRow + i, (int) tracks.size()); ++i)
        tracks[(size_t) (fromRow + i)].row.code = codes[i];

    refreshTable();
}

void AlbumComponent::numberFromFirstCode()
{
    if (tracks.empty())
        return;

    StringArray codes;
    // The rows are written only after the whole numbering has succeeded, so a failure leaves every
    // code as it was.
    const auto result = numberCodes (tracks.front().row.code, (int) tracks.size(), codes);

    if (result.failed())
    {
        reportError (result.getErrorMessage());
        return;
    }

    // A StringArray index past its end gives an empty string, so a short result blanks the
    // remaining codes rather than reading out of range.
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].row.code = codes[(int) i];

    refreshTable();
}

void AlbumComponent::focusCode (int row)
{
    // Reached from a cell's Return or Tab; past the last row nothing happens, and the last field
    // keeps the focus.
    if (! isPositiveAndBelow (row, (int) tracks.size()))
        return;

    table.selectRow (row);
    // JUCE list boxes create row components only for rows on screen, so the row is scrolled into
    // view before its cell is looked up.
    table.scrollToEnsureRowIsOnscreen (row);

    if (auto* cell = table.getCellComponent (newCodeColumn, row))
        cell->grabKeyboardFocus();
}

//==============================================================================
void AlbumComponent::importDocument (const File& document)
{
    // A document with a problem leaves the current rows untouched; one that names files outside
    // its folder replaces them only after the user agrees.
    const auto opening = ReleaseOpening::openDocument (document);

    if (opening.problem.isNotEmpty())
        reportError (opening.problem);
    else if (opening.outsideFiles.isEmpty() || confirmOutsideFiles (opening.outsideFiles))
        setRelease (opening);
}

void AlbumComponent::exportManifest (const File& manifest)
{
    // A manifest needs a destination in every row; cancelling the folder question cancels the
    // export.
    if (! chooseMissingDestinations())
        return;

    if (const auto result = writeCsvManifest (getRows(), manifest); result.failed())
        reportError (result.getErrorMessage());
}

bool AlbumComponent::chooseMissingDestinations()
{
    // When every row already has its own destination there is nothing to ask; an empty release
    // passes as well.
    if (std::all_of (tracks.begin(), tracks.end(), [] (const Track& t) { return t.destinationGiven; }))
        return true;

    const auto folder = chooseDestinationFolder();

    if (folder == File())
        return false;

    placeCopiesIn (folder);
    return true;
}

void AlbumComponent::placeCopiesIn (const File& folder)
{
    // Rows that name a destination of their own, as a manifest's do, keep it.
    for (auto& track : tracks)
    {
        if (track.destinationGiven)
            continue;

        // Each copy's destination is looked up in the folder by the row's source file.
        const auto copy = CopyInFolder::find (folder, track.row.source);
        track.row.destination = copy.file;

        // A problem found earlier is kept: the first problem a row gets is the one it shows.
        if (track.row.problem.isEmpty())
            track.row.problem = copy.problem;
    }

    table.repaint();
}

void AlbumComponent::showStatuses (const StringArray& statuses)
{
    // A list shorter than the rows gives the remaining rows an empty status, because StringArray
    // returns an empty string past its end.
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].status = statuses[(int) i];

    table.repaint();
}

void AlbumComponent::saveAll()
{
    // With no rows there is nothing to save and no folder is asked for.
    if (tracks.empty())
        return;

    const auto folder = chooseDestinationFolder();

    if (folder == File())
        return;

    // Rows without a destination of their own get one in the chosen folder before any check runs.
    placeCopiesIn (folder);

    // An interrupted save is put in order first: its files are the ones this save's checks judge.
    settleInterruptedSaves();

    // Copies of the rows, so that reading problems can be added without changing the rows the
    // window keeps.
    auto rows = getRows();

    // A file that could not be read cannot be saved either.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].problem.isEmpty())
            rows[i].problem = tracks[i].summary.problem;

    // One entry per row, empty where the row can be saved; a row with a non-empty entry is
    // refused.
    const auto problems = checkRelease (rows);
    const auto refused = std::count_if (problems.begin(), problems.end(), [] (const String& p) { return p.isNotEmpty(); });
    // Shown even when every row passes, which clears statuses left from an earlier save or check.
    showStatuses (problems);

    // All or nothing: a single refused row stops the whole save. For example, 2 refused rows give
    // "2 rows cannot be saved, as their status says."
    if (refused > 0)
    {
        reportError ("The release was not saved: " + String ((int) refused) + (refused == 1 ? " row" : " rows")
                     + " cannot be saved, as " + (refused == 1 ? "its" : "their") + " status says.");
        return;
    }

    // Rows placed outside the folder are asked about first, then files that would be replaced;
    // cancelling either question writes nothing.
    if (const auto outside = destinationsOutside (rows, folder); ! outside.isEmpty() && ! confirmWritingOutside (folder, outside))
        return;

    if (const auto existing = existingDestinations (rows); ! existing.isEmpty() && ! confirmReplacing (existing))
        return;

    // The worker reads this member and not tracks, so edits are not read while the save runs.
    rowsToSave = std::move (rows);
    // A fresh outcome, so a failure left from an earlier save cannot show up in this one.
    saveOutcome = {};
    work = Work::save;
    setProgress (0.0);
    // Shown until the first progress callback replaces it.
    setStatusMessage ("Writing file 1 of " + String ((int) rowsToSave.size()) + "...");

    const auto completed = runThread() && ! isAbandoned();
    // Cleared before anything else is shown, so isWorking reports false while the result is
    // displayed.
    work = Work::none;

    if (isAbandoned())
        return;

    // The window stays, so that the copies can be checked before they leave.
    releaseSaved = completed && saveOutcome.saved;

    if (releaseSaved)
    {
        // showStatuses reads only the first tracks.size() entries, so the line that may follow the
        // last newline does no harm.
        showStatuses (StringArray::fromLines (String::repeatedString (saved + "\n", (int) tracks.size())));
        return;
    }

    StringArray statuses;

    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const auto error = saveOutcome.rowErrors[(int) i];
        statuses.add (error.isNotEmpty() ? error : "Not written");
    }

    showStatuses (statuses);
    reportError (saveOutcome.error.isNotEmpty() ? saveOutcome.error : "The release was not saved: the save was stopped.");
}

void AlbumComponent::verify()
{
    if (tracks.empty())
        return;

    auto rows = getRows();
    // After a save this list stays empty, and only the rows' own destinations are checked.
    filesToCheck.clear();

    if (! releaseSaved)
    {
        // Without a save in this window the copies' location is not known, so the user names the
        // folder.
        const auto folder = chooseFolderToVerify();

        if (folder == File())
            return;

        // The folder's files that no row names are reported too.
        for (const auto& file : ReleaseOpening::open ({ folder }).rows)
            filesToCheck.add (file.source);

        // Sorting gives the check a fixed order, whatever order the folder was listed in.
        filesToCheck.sort();

        // Each row's copy is looked up in the chosen folder by its destination's name when it has
        // one, and otherwise by its source's name.
        for (auto& row : rows)
            row.destination = CopyInFolder::find (folder, row.destination != File() ? row.destination : row.source).file;
    }

    // Moved into a member because the worker reads it, and showCheck later matches results against
    // the same rows.
    rowsToCheck = std::move (rows);
    checkOutcome = {};
    work = Work::check;
    setProgress (0.0);
    setStatusMessage ("Checking the copies...");

    // completed is false when the thread was stopped or the window abandoned.
    const auto completed = runThread() && ! isAbandoned();
    work = Work::none;

    // Cancelled: the statuses stay as they were.
    if (completed && ! checkOutcome.stopped)
        showCheck();
}

void AlbumComponent::showCheck()
{
    // These are the rows the check ran on, not tracks, so each result is matched by the
    // destinations it was given.
    const auto& rows = rowsToCheck;
    StringArray statuses, others;

    // One empty status per row; rows that get no result keep an empty status.
    for (size_t i = 0; i < rows.size(); ++i)
        statuses.add ({});

    for (const auto& entry : checkOutcome.entries)
    {
        const auto& check = entry.check;
        // Either "OK " followed by the code, which paintCell draws grey, or "FAIL: " followed by
        // the failures joined with "; ", which it draws red.
        auto status = check.passed() ? "OK " + check.code : "FAIL: " + check.failures.joinIntoString ("; ");

        if (! check.warnings.isEmpty())
            status << " (" << check.warnings.joinIntoString ("; ") << ")";

        // A result is matched by destination path. Results with no row, such as the folder's other
        // files, go to others; if two rows share a destination, only the first gets the status.
        const auto row = std::find_if (rows.begin(), rows.end(), [&entry] (const ReleaseRow& r)
                                       { return entry.row.has_value() && entry.row->destination == r.destination; });

        if (row != rows.end())
            statuses.set ((int) std::distance (rows.begin(), row), status);
        else
            others.add (check.file.getFileName());
    }

    showStatuses (statuses);

    // Files outside the release are listed only when at least one copy failed.
    if (const auto failed = checkOutcome.countFailed(); failed > 0)
        reportError ("The copies did not pass the check: " + String (checkOutcome.countPassed()) + " ok, "
                     + String (failed) + " failed, as the status says."
                     + (others.isEmpty() ? String() : "\n\nNot in the release: " + others.joinIntoString (", ")));
}

// Runs on the worker thread and uses only what saveAll or verify stored before calling runThread.
void AlbumComponent::run()
{
    if (work == Work::check)
    {
        // The check's callback returns true to go on, so a cancel request makes it stop.
        checkOutcome = DeliveryCheck::run (filesToCheck, rowsToCheck, [this] (double fraction)
        {
            setProgress (fraction);
            return ! threadShouldExit();
        });

        return;
    }

    // The save's stop callback works the other way round: it returns true to stop.
    saveOutcome = ReleaseSave (rowsToSave).run (
        [this] (const ReleaseSave::Progress& step)
        {
            // fileIndex counts from 0, so the first of 3 files reads "Writing file 1 of 3: "
            // followed by its name.
            setStatusMessage ("Writing file " + String (step.fileIndex + 1) + " of " + String (step.fileCount) + ": "
                              + rowsToSave[(size_t) step.fileIndex].source.getFileName());
            setProgress (step.releaseFraction);
        },
        [this] { return threadShouldExit(); });
}

//==============================================================================
File AlbumComponent::chooseFolder (const String& title) const
{
    // The dialog opens in the first track's folder, or in the default place when there are no
    // tracks.
    FileChooser chooser (title, tracks.empty() ? File() : tracks.front().row.source.getParentDirectory());
    const ScopedPlatformDialog dialog;
    return chooser.browseForDirectory() ? chooser.getResult() : File();
}

// Protected and virtual, so a subclass can give a folder without a dialog.
File AlbumComponent::chooseDestinationFolder()    { return chooseFolder ("Save the release to..."); }
File AlbumComponent::chooseFolderToVerify()       { return chooseFolder ("Verify the copies in..."); }

bool AlbumComponent::confirmReplacing (const Array<File>& existing)
{
    StringArray names;

    for (const auto& file : existing)
        names.add (file.getFullPathName());

    // With no callback, JUCE runs the box modally and returns true for "Replace".
    return AlertWindow::showOkCancelBox (MessageBoxIconType::QuestionIcon, "Replace files",
                                         String (existing.size()) + (existing.size() == 1 ? " file exists" : " files exist")
                                             + " already and will be replaced:\n\n" + names.joinIntoString ("\n"),
                                         "Replace", "Cancel", nullptr, nullptr);
}

bool AlbumComponent::confirmWritingOutside (const File& folder, const StringArray& rows)
{
    // The same modal question for rows whose manifest places their copies outside the chosen
    // folder; "Save there" returns true.
    return AlertWindow::showOkCancelBox (MessageBoxIconType::QuestionIcon, "Copies outside the folder",
                                         String (rows.size()) + (rows.size() == 1 ? " row writes its copy" : " rows write their copies")
                                             + " outside " + folder.getFullPathName() + ", where the manifest puts "
                                             + (rows.size() == 1 ? "it" : "them") + ":\n\n" + rows.joinIntoString ("\n"),
                                         "Save there", "Cancel", nullptr, nullptr);
}

bool AlbumComponent::confirmOutsideFiles (const StringArray& outsideFiles)
{
    return askToTakeOutsideFiles (outsideFiles);
}

void AlbumComponent::buttonClicked (Button& button)
{
    // Buttons are told apart by address.
    if (&button == &moveUpButton)
        moveSelectedRow (-1);
    else if (&button == &moveDownButton)
        moveSelectedRow (1);
    else if (&button == &numberButton)
        numberFromFirstCode();
    else if (&button == &saveAllButton)
        saveAll();
    else if (&button == &verifyButton)
        verify();
    else if (&button == &importCsvButton || &button == &importCueButton)
    {
        // One branch serves both imports; only the title and file pattern differ.
        const auto csv = &button == &importCsvButton;
        FileChooser chooser (csv ? "Import a CSV manifest..." : "Import a CUE sheet...", File(), csv ? "*.csv" : "*.cue");
        const ScopedPlatformDialog dialog;

        if (chooser.browseForFileToOpen())
            importDocument (chooser.getResult());
    }
    else if (&button == &exportCsvButton)
    {
        FileChooser chooser ("Export a CSV manifest...", File(), "*.csv");
        const ScopedPlatformDialog dialog;

        // true asks the user before an existing file is overwritten.
        if (chooser.browseForFileToSave (true))
            exportManifest (chooser.getResult());
    }
}

//==============================================================================
int AlbumComponent::getNumRows()
{
    // The table asks for rows through this count, so tracks is the only source of rows.
    return (int) tracks.size();
}

void AlbumComponent::paintRowBackground (Graphics& g, int, int, int, bool selected)
{
    if (selected)
        g.fillAll (Palette::highlightBlue.withAlpha (0.2f));
}

void AlbumComponent::paintCell (Graphics& g, int row, int column, int width, int height, bool)
{
    // JUCE may ask for rows beyond the data while the content updates.
    if (! isPositiveAndBelow (row, (int) tracks.size()))
        return;

    const auto& track = tracks[(size_t) row];
    const Font font (15.0f, Font::plain);
    String text;
    auto colour = Palette::textGrey;

    switch (column)
    {
        // Numbers count from 1 and follow the current order, so they change when rows move.
        case numberColumn:      text = String (row + 1); break;
        case fileColumn:        text = track.row.source.getFileName(); break;
        case formatColumn:      text = track.summary.formatText; break;
        case currentCodeColumn: text = track.summary.currentCode; break;
        case destinationColumn:
            if (track.row.destination != File())
                text = fitPathEnd (track.row.destination.getFullPathName(), font, width - 8);
            break;
        case statusColumn:
            text = track.status;
            // Empty, "Saved" and "OK …" statuses are grey; any other status is a problem and is
            // drawn red.
            colour = text.isEmpty() || text == saved || text.startsWith ("OK ") ? Palette::textGrey : Palette::buttonRed;
            break;
        default: break;
    }

    g.setColour (colour);
    g.setFont (font);
    // A 4 px inset on each side; the final true truncates overflowing text with an ellipsis.
    g.drawText (text, 4, 0, width - 8, height, Justification::centredLeft, true);
}

String AlbumComponent::getCellTooltip (int row, int column)
{
    // A status or a destination is often longer than its column.
    if (column == statusColumn)
        return getStatus (row);

    // A destination tooltip shows the full path, which the cell may have cut down to its end.
    if (column == destinationColumn && isPositiveAndBelow (row, (int) tracks.size()) && tracks[(size_t) row].row.destination != File())
        return tracks[(size_t) row].row.destination.getFullPathName();

    return {};
}

Component* AlbumComponent::refreshComponentForCell (int row, int column, bool, Component* existing)
{
    // The table owns the component it is handed back; one that is not returned has to be deleted
    // here.
    if (column != newCodeColumn || ! isPositiveAndBelow (row, (int) tracks.size()))
    {
        delete existing;
        return nullptr;
    }

    // JUCE reuses cell components as rows scroll, so an existing CodeCell is kept.
    auto* cell = dynamic_cast<CodeCell*> (existing);

    if (cell == nullptr)
    {
        delete existing;
        cell = new CodeCell();
        // The callbacks take the row from the cell when it calls them, since a reused cell moves
        // between rows.
        cell->onCodeChanged = [this] (int r, const String& text) { setCode (r, text); };
        cell->onMoveDown = [this] (int r) { focusCode (r + 1); };
        cell->onFocus = [this] (int r) { table.selectRow (r); };
        cell->onPasteLines = [this] (int r, const String& text) { pasteCodes (r, text); };
    }

    // Sets the cell's row and code without reporting a change back.
    cell->showCode (row, tracks[(size_t) row].row.code);
    return cell;
}
