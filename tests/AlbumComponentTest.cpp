/*
 * Tests the album window's table of release rows on real WAV files in a temporary folder. The
 * tests cover row order and moving, pasting, typing and numbering codes, refusing and writing
 * saves, settling an interrupted save, exporting and importing manifests and CUE sheets, verifying
 * copies, and the destination column. The hooks that would show dialogs are overridden, so each
 * test answers folder choices and questions as it sets and then reads back what would have been
 * shown. Every test starts from three masters a, b and c whose track numbers are 3, 2 and 1, so
 * the rows come as c, b, a.
 */
#include "editor/AlbumComponent.h"
#include "editor/CodeCell.h"
#include "tests/support/InterruptedRelease.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** The album window with its "Error!" and information boxes collected, its folder dialogs
        answered with a set folder and its questions (existing files, copies outside the folder, a
        sheet's files outside its folder) answered as set, counting the questions and keeping what
        they list.
    */
    class TestableAlbumComponent  : public AlbumComponent
    {
    public:
        using AlbumComponent::AlbumComponent;

        // What the window would have shown, in the order it showed it: errors as their text,
        // information as title and text joined by a colon.
        StringArray errorMessages, informations;
        File folder;
        // The answer to the replace question starts as yes; the answers to the two outside
        // questions start as no.
        bool replace = true;
        Array<File> replaceQuestion;
        // Counts only the questions about replacing existing files.
        int questions = 0;
        bool writeOutside = false, takeOutsideFiles = false;
        // The rows each outside question listed, one entry for each question asked, so their sizes
        // count the questions.
        Array<StringArray> outsideQuestions, outsideFilesQuestions;

    protected:
        void showErrorMessage (const String& text) override    { errorMessages.add (text); }
        void showInformation (const String& title, const String& text) override    { informations.add (title + ": " + text); }
        File chooseDestinationFolder() override                { return folder; }
        File chooseFolderToVerify() override                    { return folder; }

        bool confirmReplacing (const Array<File>& existing) override
        {
            ++questions;
            replaceQuestion = existing;
            return replace;
        }

        bool confirmWritingOutside (const File& chosen, const StringArray& rows) override
        {
            // Every question about writing outside must concern the folder this test chose.
            EXPECT_EQ (chosen, folder);
            outsideQuestions.add (rows);
            return writeOutside;
        }

        bool confirmOutsideFiles (const StringArray& outsideFiles) override
        {
            outsideFilesQuestions.add (outsideFiles);
            return takeOutsideFiles;
        }
    };

    /** Three masters whose track numbers run against their names' order, opened as a folder. */
    struct AlbumComponentTest  : public ::testing::Test
    {
        void SetUp() override
        {
            masters.createDirectory();
            delivery.createDirectory();
            const char* names[] = { "a.wav", "b.wav", "c.wav" };

            // Track number 3 - i makes a.wav track 3, b.wav track 2 and c.wav track 1. Each file
            // gets six seconds of stereo 24-bit noise at 48 kHz, with a seed of its own.
            for (int i = 0; i < 3; ++i)
                writeWav (masters.getChildFile (names[i]), 2, 48000, 24, noise (48000 * 6, i + 1),
                          { infoList ({ { "ITRK", std::to_string (3 - i) } }) });

            // The release opened from the whole masters folder. The delivery folder is what both
            // folder dialogs answer.
            component = std::make_unique<TestableAlbumComponent> (ReleaseOpening::open ({ masters }));
            component->folder = delivery;
        }

        // Destroys the component within the test's teardown, while the temporary folder still
        // exists.
        void TearDown() override    { component.reset(); }

        // Joins one field of every row with bars, so three rows give text such as
        // c.wav|b.wav|a.wav, and empty fields leave bars side by side.
        String column (const std::function<String (const ReleaseRow&)>& field) const
        {
            StringArray values;
            for (const auto& row : component->getRows())
                values.add (field (row));
            return values.joinIntoString ("|");
        }

        String names() const    { return column ([] (const ReleaseRow& row) { return row.source.getFileName(); }); }
        String codes() const    { return column ([] (const ReleaseRow& row) { return row.code; }); }

        String statuses() const
        {
            // Reads exactly three rows' statuses, the number the fixture opens with.
            StringArray values;
            for (int row = 0; row < 3; ++row)
                values.add (component->getStatus (row));
            return values.joinIntoString ("|");
        }

        // Sets the codes in row order, which after the fixture's sort is c, b, a.
        void setCodes (const char* a, const char* b, const char* c)
        {
            component->setCode (0, a);
            component->setCode (1, b);
            component->setCode (2, c);
        }

        /** Lets the framework deliver what it posted, such as a field's change message. */
        static void dispatchMessages()    { MessageManager::getInstance()->runDispatchLoopUntil (20); }

        /** Whether the component has the keyboard focus within two seconds (the window manager's turn). */
        static bool waitForFocus (Component& c)
        {
            // A hundred rounds of 20 milliseconds make the two seconds.
            for (int i = 0; i < 100 && ! c.hasKeyboardFocus (false); ++i)
                dispatchMessages();

            return c.hasKeyboardFocus (false);
        }

        /** Gives the component the focus once its window has it. */
        static bool focus (Component& c)
        {
            // The grab is repeated because it takes no effect until the window itself has the
            // focus.
            for (int i = 0; i < 100 && ! c.hasKeyboardFocus (false); ++i)
            {
                c.grabKeyboardFocus();
                dispatchMessages();
            }

            return c.hasKeyboardFocus (false);
        }

        CodeCell& codeCell (int row) const
        {
            // Searches every table among the component's children for a code cell in that row. A
            // row with no cell component throws rather than returning a reference to nothing.
            for (auto* child : component->getChildren())
                if (auto* table = dynamic_cast<TableListBox*> (child))
                    if (auto* cell = dynamic_cast<CodeCell*> (table->getCellComponent (AlbumComponent::newCodeColumn, row)))
                        return *cell;

            throw std::runtime_error ("no code cell in row " + std::to_string (row));
        }

        // Declared before the component, so the folder outlives it even without TearDown.
        ScopedTempFolder folder;
        File masters { folder.getChildFile ("masters") }, delivery { folder.getChildFile ("delivery") };
        std::unique_ptr<TestableAlbumComponent> component;
    };
}

TEST_F (AlbumComponentTest, RowsComeInTrackOrderAndMove)
{
    // Track numbers 1, 2 and 3 belong to c, b and a, whatever the file names say.
    EXPECT_EQ (names(), "c.wav|b.wav|a.wav");
    EXPECT_EQ (statuses(), "||");

    component->selectRow (0);
    component->moveSelectedRow (-1);   // already first
    // Moving the first row down one swaps c and b, and the selection follows the moved row to
    // index 1.
    component->moveSelectedRow (1);
    EXPECT_EQ (names(), "b.wav|c.wav|a.wav");
    EXPECT_EQ (component->getSelectedRow(), 1);

    component->selectRow (2);
    component->moveSelectedRow (1);    // already last
    EXPECT_EQ (names(), "b.wav|c.wav|a.wav");
}

TEST_F (AlbumComponentTest, CodesArePastedTypedAndNumbered)
{
    // Lines pasted into a row's field fill the rows from it down; more lines than rows stop at the last.
    codeCell (1).insertTextAtCaret ("GBABC2400011\r\nGBABC2400012\r\nGBABC2400013\r\n");
    // Pasted into row 1, the first line goes to row 1, the second to row 2 and the third is
    // dropped. Row 0 above stays empty.
    EXPECT_EQ (codes(), "|GBABC2400011|GBABC2400012");
    EXPECT_EQ (codeCell (2).getText(), "GBABC2400012");

    // Typed, the code reaches the row at once, before the table shows the row again.
    codeCell (0).insertTextAtCaret ("gb-abc-24-99998");
    component->selectRow (2);
    // The new selection and the posted messages may show the table again; the typed text must
    // survive that as typed, hyphens and lower case included.
    dispatchMessages();
    EXPECT_EQ (component->getRows()[0].code, "gb-abc-24-99998");
    EXPECT_EQ (codeCell (0).getText(), "gb-abc-24-99998");

    // Three codes from GBABC2499998 would run past 99999: refused, and nothing changes.
    component->numberFromFirstCode();
    ASSERT_EQ (component->errorMessages.size(), 1);
    EXPECT_TRUE (component->errorMessages[0].contains ("run past")) << component->errorMessages[0];
    EXPECT_EQ (codes(), "gb-abc-24-99998|GBABC2400011|GBABC2400012");

    component->setCode (0, "GBABC2400007");
    // From GBABC2400007 the next two rows get 08 and 09, and row 2's cell shows the new code.
    component->numberFromFirstCode();
    EXPECT_EQ (codes(), "GBABC2400007|GBABC2400008|GBABC2400009");
    EXPECT_EQ (codeCell (2).getText(), "GBABC2400009");
}

TEST_F (AlbumComponentTest, ReturnAndTabGoDownTheCodeColumn)
{
    // The keyboard tests need a real window on the desktop that can take the focus.
    component->addToDesktop (ComponentPeer::windowHasTitleBar);
    component->setVisible (true);
    component->toFront (true);

    for (const auto& key : { KeyPress (KeyPress::returnKey), KeyPress (KeyPress::tabKey) })
    {
        ASSERT_TRUE (focus (codeCell (0)));
        // Both keys are tried in turn, each from row 0, and each must move both the focus and the
        // selection to row 1.
        codeCell (0).keyPressed (key);
        EXPECT_TRUE (waitForFocus (codeCell (1))) << key.getTextDescription();
        EXPECT_EQ (component->getSelectedRow(), 1) << key.getTextDescription();
    }

    // A release opened anew, and the window going, with a field that has the focus.
    ASSERT_TRUE (focus (codeCell (2)));
    // Reopening with two files leaves rows b then a, as their track numbers 2 and 3 order them.
    component->setRelease (ReleaseOpening::open ({ masters.getChildFile ("a.wav"), masters.getChildFile ("b.wav") }));
    EXPECT_EQ (names(), "b.wav|a.wav");
    ASSERT_TRUE (focus (codeCell (1)));
    // The window is destroyed while one of its code cells has the focus.
    component.reset();
}

TEST_F (AlbumComponentTest, SaveAllRefusesWhatCannotBeSavedAndWritesNothing)
{
    struct Case { const char* what; const char* a; const char* b; const char* c; const char* refused; };

    // Each case leaves one row that cannot be saved and expects one error, the refusal's reason in
    // the statuses and an empty delivery folder.
    const Case cases[] =
    {
        { "a code given twice, however typed", "GBABC2400001", "gb-abc-24-00001", "GBABC2400003", "given to" },
        { "an invalid code",                   "GBABC2400001", "GBABC24",         "GBABC2400003", "Invalid ISRC format" },
        { "a code left out",                   "GBABC2400001", "GBABC2400002",    "",             "Invalid ISRC format" },
    };

    for (const auto& c : cases)
    {
        component->errorMessages.clear();
        setCodes (c.a, c.b, c.c);
        component->saveAll();

        ASSERT_EQ (component->errorMessages.size(), 1) << c.what;
        EXPECT_TRUE (component->errorMessages[0].startsWith ("The release was not saved")) << c.what;
        // The reason only has to appear in some row's status, since a duplicate code may be
        // reported on both of its rows.
        EXPECT_TRUE (statuses().contains (c.refused)) << c.what << ": " << statuses();
        // Every row is checked before any copy is written, so a single bad row leaves the folder
        // empty.
        EXPECT_EQ (folderContents (delivery).size(), 0u) << c.what;
    }

    // A copy onto its own source, with the masters' folder chosen.
    component->errorMessages.clear();
    // Choosing the masters' folder as the delivery makes each copy's destination its own source.
    component->folder = masters;
    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    component->saveAll();
    EXPECT_EQ (component->errorMessages.size(), 1);
    EXPECT_TRUE (component->getStatus (0).startsWith ("the copy would replace its own source")) << statuses();
}

TEST_F (AlbumComponentTest, SaveAllAsksOnceForExistingFilesAndWritesEveryCopy)
{
    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    // Two of the three destinations already exist, so the one question lists two files.
    delivery.getChildFile ("a.wav").replaceWithText ("old a");
    delivery.getChildFile ("b.wav").replaceWithText ("old b");

    // Declined, the save asks once, leaves the old files untouched and writes nothing, since the
    // folder still holds only those two files.
    component->replace = false;
    component->saveAll();
    EXPECT_EQ (component->questions, 1);
    EXPECT_EQ (component->replaceQuestion.size(), 2);
    EXPECT_EQ (delivery.getChildFile ("a.wav").loadFileAsString(), "old a");
    EXPECT_EQ (folderContents (delivery).size(), 2u);

    component->replace = true;
    // Agreed, the second save asks again and writes all three copies.
    component->saveAll();
    EXPECT_EQ (component->questions, 2);
    EXPECT_EQ (component->errorMessages, StringArray());
    EXPECT_EQ (statuses(), "Saved|Saved|Saved");
    EXPECT_EQ (folderContents (delivery).size(), 3u);

    // Each copy carries its own row's code: c.wav is the first row.
    EXPECT_EQ (TrackSummary::read (delivery.getChildFile ("c.wav")).currentCode, "GBABC2400001");
    // a.wav is the third row, so it carries the third code.
    EXPECT_EQ (TrackSummary::read (delivery.getChildFile ("a.wav")).currentCode, "GBABC2400003");
}

TEST_F (AlbumComponentTest, SaveAllFirstSettlesAnInterruptedSave)
{
    // An earlier save of a.wav and x.wav was killed once a.wav was in place: undone, a.wav goes with
    // it, so that this save has nothing to ask about.
    const ScopedEnvironmentVariable stateHome ("XDG_STATE_HOME", folder.getChildFile ("state").getFullPathName().toRawUTF8());
    InterruptedRelease interrupted;
    interrupted.add (delivery.getChildFile ("a.wav"), "an earlier copy of a");
    interrupted.add (delivery.getChildFile ("x.wav"), "an earlier copy of x");
    interrupted.writeJournal();
    // Puts a.wav's temporary copy at its destination, as the killed save had done before it
    // stopped.
    ASSERT_TRUE (interrupted.plan[0].temporary.moveFileTo (interrupted.plan[0].destination));

    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    component->saveAll();

    // The information names the delivery folder and counts both of the journal's files, x.wav
    // included, although x.wav was never put in place.
    EXPECT_EQ (component->informations, StringArray ("Interrupted save: Undone: the release saved into " + delivery.getFullPathName()
                                                     + " was interrupted; its 2 files are as they were."));
    EXPECT_EQ (component->questions, 0);
    EXPECT_EQ (component->errorMessages, StringArray());
    EXPECT_EQ (statuses(), "Saved|Saved|Saved");
    EXPECT_EQ (folderContents (delivery).size(), 3u);
    // The copy this save wrote, not the earlier one, is what remains at a.wav.
    EXPECT_EQ (TrackSummary::read (delivery.getChildFile ("a.wav")).currentCode, "GBABC2400003");
}

TEST_F (AlbumComponentTest, ExportedManifestImportsAsTheSameRows)
{
    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    const auto manifest = folder.getChildFile ("album.csv");
    component->exportManifest (manifest);
    ASSERT_EQ (component->errorMessages, StringArray());

    // An empty release, so every row comes from the manifest.
    TestableAlbumComponent imported { ReleaseOpening() };
    imported.importDocument (manifest);
    const auto rows = imported.getRows();
    ASSERT_EQ (rows.size(), 3u);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].source, component->getRows()[i].source);
        EXPECT_EQ (rows[i].code, component->getRows()[i].code);
        EXPECT_EQ (rows[i].destination, delivery.getChildFile (rows[i].source.getFileName()));
    }

    // A sheet of one image for several tracks is refused with the sheet's reason.
    const auto sheet = folder.getChildFile ("image.cue");
    // Two tracks under one FILE line: the sheet splits a single image rather than naming a file
    // for each track.
    sheet.replaceWithText ("FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                           "  TRACK 02 AUDIO\n    INDEX 01 03:12:40\n");
    imported.importDocument (sheet);
    ASSERT_EQ (imported.errorMessages.size(), 1);
    EXPECT_TRUE (imported.errorMessages[0].startsWith ("image.cue: the CUE sheet describes one image file")) << imported.errorMessages[0];
    // The refused sheet leaves the three rows from the manifest as they were.
    EXPECT_EQ (imported.getRows().size(), 3u);
}

TEST_F (AlbumComponentTest, VerifyShowsEachRowsCheckOfTheCopiesJustSavedOrInAFolder)
{
    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    component->verify();    // not saved yet: the folder holds no copies
    EXPECT_EQ (statuses(), "FAIL: no such file|FAIL: no such file|FAIL: no such file");
    ASSERT_EQ (component->errorMessages.size(), 1);
    // The summary counts rows by outcome; with nothing saved, all three fail.
    EXPECT_EQ (component->errorMessages[0], "The copies did not pass the check: 0 ok, 3 failed, as the status says.");

    component->errorMessages.clear();
    component->saveAll();
    ASSERT_EQ (statuses(), "Saved|Saved|Saved");
    component->verify();
    // Each status names the code the copy carries, in row order c, b, a.
    EXPECT_EQ (statuses(), "OK GBABC2400001|OK GBABC2400002|OK GBABC2400003");
    EXPECT_EQ (component->errorMessages, StringArray());

    // The saved copies, changed in a folder of their own, checked by a window that has not saved them.
    struct Case
    {
        const char* what;
        std::function<void (const File& copies, AlbumComponent&)> change;
        const char* statuses;       // each row's, each a prefix
        const char* error;          // a prefix, or empty for none
    };

    // Each case copies the saved delivery into a folder of its own, changes it, and checks it with
    // a fresh window given the same codes.
    const Case cases[] = {
        { "untouched", [] (const File&, AlbumComponent&) {},
          "OK GBABC2400001|OK GBABC2400002|OK GBABC2400003", "" },
        { "one sample of a copy changed",
          [] (const File& copies, AlbumComponent&)
          {
              const auto copy = copies.getChildFile ("b.wav");
              const auto chunks = listChunks (copy);
              const auto* data = findChunk (chunks, "data");
              ASSERT_NE (data, nullptr);
              FileOutputStream out (copy);
              // Skips the data chunk's 8-byte header and 1000 frames of 6 bytes each (two channels
              // of 24 bits) to reach the first byte of frame 1000.
              out.setPosition (data->offset + 8 + 6 * 1000);
              out.writeByte (0x55);
          },
          "OK GBABC2400001|FAIL: its audio differs from the source's at frame 1000|OK GBABC2400003",
          "The copies did not pass the check: 2 ok, 1 failed" },
        { "a copy missing", [] (const File& copies, AlbumComponent&) { copies.getChildFile ("a.wav").deleteFile(); },
          "OK GBABC2400001|OK GBABC2400002|FAIL: missing; the release names it",
          "The copies did not pass the check: 2 ok, 1 failed" },
        { "a file no row names",
          [] (const File& copies, AlbumComponent&) { writeWav (copies.getChildFile ("extra.wav"), 2, 48000, 24, noise (600), {}); },
          "OK GBABC2400001|OK GBABC2400002|OK GBABC2400003",
          "The copies did not pass the check: 3 ok, 1 failed, as the status says.\n\nNot in the release: extra.wav" },
        { "a code typed otherwise since", [] (const File&, AlbumComponent& album) { album.setCode (0, "GB-ABC-24-00009"); },
          "FAIL: carries GBABC2400001, the release gives GBABC2400009|OK GBABC2400002|OK GBABC2400003",
          "The copies did not pass the check: 2 ok, 1 failed" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A folder for each case keeps the cases from changing one another's copies.
        const auto copies = folder.getChildFile (String ("copies ") + c.what);
        ASSERT_TRUE (delivery.copyDirectoryTo (copies));

        TestableAlbumComponent album { ReleaseOpening::open ({ masters }) };
        album.folder = copies;
        // The codes are taken from the window that saved, so an untouched copy matches its row.
        for (int row = 0; row < 3; ++row)
            album.setCode (row, component->getRows()[(size_t) row].code);

        c.change (copies, album);
        album.verify();

        // Splits on bars with no quote characters, so texts with colons and commas stay whole.
        const auto expected = StringArray::fromTokens (c.statuses, "|", {});
        // Prefix match, since a failure's text may go on with more detail.
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE (album.getStatus (row).startsWith (expected[row])) << row << ": " << album.getStatus (row);

        // An empty expected error means the check must pass without any message.
        if (String (c.error).isEmpty())
            EXPECT_EQ (album.errorMessages, StringArray());
        else
            EXPECT_TRUE (album.errorMessages.size() == 1 && album.errorMessages[0].startsWith (c.error)) << album.errorMessages.joinIntoString ("\n");
    }
}

TEST_F (AlbumComponentTest, TheDestinationColumnShowsWhereEachCopyGoes)
{
    // Reads each row's destination from the tooltip of its destination cell.
    const auto destinations = [this]
    {
        StringArray values;
        for (int row = 0; row < 3; ++row)
            values.add (component->getCellTooltip (row, AlbumComponent::destinationColumn));
        return values.joinIntoString ("|");
    };

    const TableListBox* table = nullptr;
    // If the component held several tables, the last one would be taken.
    for (auto* child : component->getChildren())
        if (auto* t = dynamic_cast<TableListBox*> (child))
            table = t;

    ASSERT_NE (table, nullptr);
    const auto& header = table->getHeader();
    EXPECT_EQ (header.getColumnName (AlbumComponent::destinationColumn), "Destination");
    EXPECT_TRUE (header.isColumnVisible (AlbumComponent::destinationColumn));
    EXPECT_EQ (destinations(), "||");   // no folder chosen yet

    setCodes ("GBABC2400001", "GBABC2400002", "GBABC2400003");
    // Saving into the delivery folder gives each row a destination there, named as its source.
    component->saveAll();
    EXPECT_EQ (destinations(), delivery.getChildFile ("c.wav").getFullPathName() + "|" + delivery.getChildFile ("b.wav").getFullPathName()
                                   + "|" + delivery.getChildFile ("a.wav").getFullPathName());

    // A manifest's rows show their own destinations as soon as they are read.
    const auto manifest = folder.getChildFile ("album.csv");
    manifest.replaceWithText ("masters/a.wav,GBABC2400001,elsewhere/a.wav\n");
    component->importDocument (manifest);
    // The manifest's relative destination resolves against the manifest's own folder.
    EXPECT_EQ (component->getCellTooltip (0, AlbumComponent::destinationColumn), folder.getChildFile ("elsewhere/a.wav").getFullPathName());
}

TEST_F (AlbumComponentTest, ASheetWithFilesOutsideItsFolderAsksOnceBeforeItIsImported)
{
    const auto sheet = folder.getChildFile ("sheets/album.cue");
    sheet.getParentDirectory().createDirectory();
    // Both FILE lines climb out of the sheets folder into masters, so the one question lists both
    // of them.
    sheet.replaceWithText ("FILE \"../masters/a.wav\" WAVE\nTRACK 01 AUDIO\nISRC GBABC2400001\nINDEX 01 00:00:00\n"
                           "FILE \"../masters/b.wav\" WAVE\nTRACK 02 AUDIO\nISRC GBABC2400002\nINDEX 01 00:00:00\n");

    component->importDocument (sheet);   // cancelled: the rows stay as they were
    ASSERT_EQ (component->outsideFilesQuestions.size(), 1);
    EXPECT_EQ (component->outsideFilesQuestions[0].size(), 2);
    EXPECT_TRUE (component->outsideFilesQuestions[0][0].startsWith ("line 1: FILE \"../masters/a.wav\" lies outside the CUE sheet's folder"))
        << component->outsideFilesQuestions[0][0];
    EXPECT_EQ (names(), "c.wav|b.wav|a.wav");

    component->takeOutsideFiles = true;
    component->importDocument (sheet);
    EXPECT_EQ (component->outsideFilesQuestions.size(), 2);
    // Taken, the sheet's two files replace all the rows, in the sheet's order and with its ISRC
    // codes.
    EXPECT_EQ (names(), "a.wav|b.wav");
    EXPECT_EQ (codes(), "GBABC2400001|GBABC2400002");

    // A sheet beside its files asks nothing.
    const auto inside = masters.getChildFile ("album.cue");
    // A FILE named plainly beside its sheet lies inside the sheet's folder, so the question count
    // stays at two.
    inside.replaceWithText ("FILE \"c.wav\" WAVE\nTRACK 01 AUDIO\nISRC GBABC2400003\n");
    component->importDocument (inside);
    EXPECT_EQ (component->outsideFilesQuestions.size(), 2);
    EXPECT_EQ (names(), "c.wav");
    EXPECT_EQ (component->errorMessages, StringArray());
}

TEST_F (AlbumComponentTest, SaveAllAsksOnceBeforeItWritesOutsideTheChosenFolder)
{
    // A manifest's rows keep their destinations: one in the chosen folder, two elsewhere.
    const auto manifest = folder.getChildFile ("album.csv");
    // Destinations resolve against the manifest's folder; the third climbs above the root, and its
    // path reduces to /c.wav.
    manifest.replaceWithText ("masters/a.wav,GBABC2400001,delivery/a.wav\n"
                              "masters/b.wav,GBABC2400002,elsewhere/b.wav\n"
                              "masters/c.wav,GBABC2400003,/nonexistent-corvana-folder/../c.wav\n");
    component->importDocument (manifest);
    ASSERT_EQ (names(), "a.wav|b.wav|c.wav");
    folder.getChildFile ("elsewhere").createDirectory();

    component->saveAll();   // cancelled
    ASSERT_EQ (component->outsideQuestions.size(), 1);
    // Only rows outside the chosen delivery folder are listed, each with its manifest line and its
    // reduced path.
    EXPECT_EQ (component->outsideQuestions[0], StringArray ("line 2: " + folder.getChildFile ("elsewhere/b.wav").getFullPathName(),
                                                            "line 3: /c.wav"));
    EXPECT_EQ (folderContents (delivery).size(), 0u);
    EXPECT_EQ (folderContents (folder.getChildFile ("elsewhere")).size(), 0u);
    // Declining writes nothing anywhere and leaves every status empty.
    EXPECT_EQ (statuses(), "||");

    // Agreed to, without the row that cannot be written: the copies go where the manifest says.
    manifest.replaceWithText ("masters/a.wav,GBABC2400001,delivery/a.wav\nmasters/b.wav,GBABC2400002,elsewhere/b.wav\n");
    component->importDocument (manifest);
    component->writeOutside = true;
    component->saveAll();
    // Agreeing to write outside still asks first, so the count rises to two.
    EXPECT_EQ (component->outsideQuestions.size(), 2);
    EXPECT_EQ (component->errorMessages, StringArray());
    EXPECT_EQ (TrackSummary::read (delivery.getChildFile ("a.wav")).currentCode, "GBABC2400001");
    EXPECT_EQ (TrackSummary::read (folder.getChildFile ("elsewhere/b.wav")).currentCode, "GBABC2400002");

    // Rows that all go into the chosen folder ask nothing.
    component->setRelease (ReleaseOpening::open ({ masters }));
    setCodes ("GBABC2400004", "GBABC2400005", "GBABC2400006");
    // A fresh folder and rows without destinations of their own: every copy goes into the chosen
    // folder.
    component->folder = folder.getChildFile ("delivery2");
    component->folder.createDirectory();
    component->saveAll();
    // No new outside question is asked, so the count stays at two.
    EXPECT_EQ (component->outsideQuestions.size(), 2);
    EXPECT_EQ (folderContents (component->folder).size(), 3u);
}

TEST_F (AlbumComponentTest, AHalfFilledTableExportsAndImportsAsItStands)
{
    // Codes not typed yet, or typed half-way, as a spreadsheet would take them for formulas.
    setCodes ("", "-", "=GBABC");
    const auto manifest = folder.getChildFile ("half.csv");
    component->exportManifest (manifest);
    ASSERT_EQ (component->errorMessages, StringArray());
    // A lone hyphen is written as "'-", the apostrophe keeping a spreadsheet from taking it for a
    // formula.
    EXPECT_TRUE (manifest.loadFileAsString().contains (",\"'-\",")) << manifest.loadFileAsString();

    TestableAlbumComponent imported { ReleaseOpening() };
    imported.importDocument (manifest);
    ASSERT_EQ (imported.errorMessages, StringArray());
    ASSERT_EQ (imported.getRows().size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (imported.getRows()[i].source, component->getRows()[i].source);
        // The import must drop the apostrophe again and give back each code exactly as typed, the
        // empty one included.
        EXPECT_EQ (imported.getRows()[i].code, component->getRows()[i].code);
        EXPECT_EQ (imported.getRows()[i].destination, component->getRows()[i].destination);
    }
}
