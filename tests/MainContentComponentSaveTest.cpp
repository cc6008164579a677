/*
 * Drives the main component's save as the user does: a test opens a WAV file, types a code into
 * the editor child and clicks the save child. It then checks the error messages the component
 * collected, the folder's files and the destination's bytes. The component's destination field
 * decides where the copy goes, and SetUp gives the destination known text, so an untouched
 * destination can be recognised. CancelWhenRunning treats the component as its progress window and
 * clicks Cancel once the copy thread runs, and a long sparse source keeps that thread running long
 * enough.
 */
#include "tests/support/MainContentHarness.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/IsrcCode.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** Presses the progress window's Cancel button as soon as the copy is running. */
    struct CancelWhenRunning  : public Timer
    {
        // Polls every 5 ms until the copy thread has started.
        explicit CancelWhenRunning (ThreadWithProgressWindow& w)  : window (w)    { startTimer (5); }

        void timerCallback() override
        {
            // Before the thread starts there is no copy to cancel, so the timer keeps polling.
            if (! window.isThreadRunning())
                return;

            for (auto* child : window.getAlertWindow()->getChildren())
                if (auto* button = dynamic_cast<Button*> (child); button != nullptr && button->getButtonText() == "Cancel")
                    button->triggerClick();

            // Stopped after the first tick that finds the thread running, so later ticks click
            // nothing.
            stopTimer();
        }

        ThreadWithProgressWindow& window;
    };
}

struct MainContentComponentSaveTest  : public ::testing::Test
{
    void SetUp() override
    {
        // Keeps the constructor from reading the update feed, and the help bubble away.
        AppSettings::getInstance()->getUserSettings()->setValue ("checkupdates", "2");
        AppSettings::getInstance()->getUserSettings()->setValue ("bubbleshown", "1");
        component = std::make_unique<TestableMainContentComponent>();
        // Set before any save; the failure cases show that an empty File ends the save with no
        // message and no file.
        component->destination = destination;
        destination.replaceWithText ("the old destination");
    }

    void open (const File& file)    { component->openFile (file); }

    /** Types the code and presses the save button, as the user does. */
    void save (const String& typed = "gb-abc-24-00001")
    {
        // Child 3 must be the code's editor and child 6 the save button; the reference cast throws
        // std::bad_cast if child 3 is not a TextEditor.
        auto& editor = dynamic_cast<TextEditor&> (*component->getChildComponent (3));
        // Passing true sends the change message, as typing would.
        editor.setText (typed, true);
        component->buttonClicked (dynamic_cast<Button*> (component->getChildComponent (6)));
    }

    void openAndSave (const File& file)
    {
        open (file);
        save();
    }

    /** A long sparse source, so that the copy is still running when Cancel is pressed. */
    void writeLongSource()
    {
        writeWav (source, 2, 44100, 16, {});
        FileOutputStream out (source);
        // At offset 4 the RIFF size is dataSize + 36, the 44-byte header less its first 8 bytes,
        // and at 40 is the data chunk's size. The int written at 44 + dataSize - 4 ends exactly
        // where the declared data ends, so the file reaches full length with nothing written in
        // between. The (int) casts keep all 32 bits, so the header holds the unsigned sizes.
        const uint32 dataSize = 0xf0000000;
        out.setPosition (4);
        out.writeInt ((int) (dataSize + 36));
        out.setPosition (40);
        out.writeInt ((int) dataSize);
        out.setPosition (44 + dataSize - 4);
        out.writeInt (1);
    }

    StringArray filesInFolder() const
    {
        StringArray names;

        for (const auto& entry : RangedDirectoryIterator (folder.get(), false))
            names.add (entry.getFile().getFileName());

        // Sorted case-sensitively, so listings compare in a fixed order.
        names.sort (false);
        return names;
    }

    // False once a save has changed or replaced the destination.
    bool destinationUntouched() const    { return destination.loadFileAsString() == "the old destination"; }

    ScopedTempFolder folder;
    File source { folder.getChildFile ("source.wav") };
    File destination { folder.getChildFile ("dest.wav") };
    std::unique_ptr<TestableMainContentComponent> component;
};

TEST_F (MainContentComponentSaveTest, ACompletedSaveReplacesTheDestination)
{
    const auto audio = noise (4 * 1500001);
    writeWav (source, 2, 44100, 16, audio);

    openAndSave (source);

    EXPECT_TRUE (component->errorMessages.isEmpty()) << component->errorMessages.joinIntoString ("\n");
    EXPECT_EQ (filesInFolder(), StringArray ({ "dest.wav", "source.wav" }));
    const auto chunks = listChunks (destination);
    EXPECT_TRUE (findChunk (chunks, "data")->data == audio);
    EXPECT_EQ (chunkIds (destination).back(), "LIST");

    std::unique_ptr<AudioFormatReader> reader (WavAudioFormat().createReaderFor (destination.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    // The typed "gb-abc-24-00001" is stored normalised.
    EXPECT_EQ (reader->metadataValues[WavAudioFormat::internationalStandardRecordingCode], "GBABC2400001");
}

TEST_F (MainContentComponentSaveTest, CancelEndsTheSaveWithUserAbort)
{
    writeLongSource();
    open (source);
    // Made before save(), since save() returns only once the copy has ended.
    const CancelWhenRunning canceller (*component);
    save();

    EXPECT_EQ (component->errorMessages, StringArray ("User abort!"));
    // The cancelled copy's temporary file is gone, and the destination keeps its text.
    EXPECT_EQ (filesInFolder(), StringArray ({ "dest.wav", "source.wav" }));
    EXPECT_TRUE (destinationUntouched());

    // The component stays usable: a second save runs from the start.
    writeWav (source, 1, 44100, 16, noise (400));
    // Cleared so that the check below sees only the second save's messages.
    component->errorMessages.clear();
    save();
    EXPECT_TRUE (component->errorMessages.isEmpty());
    EXPECT_EQ (chunkIds (destination).back(), "LIST");
}

TEST_F (MainContentComponentSaveTest, FailuresAreShownAndLeaveNoFileBehind)
{
    struct Case
    {
        const char* name;
        int bits;
        std::function<void()> afterOpening;
        String typed;
        StringArray errors;
    };

    const Case cases[] =
    {
        { "code not valid", 16, [] {}, "GB-ABC-24-0001", { IsrcTexts::invalidFormat } },
        { "opened file deleted", 16, [this] { source.deleteFile(); }, "GBABC2400001", {} },
        { "save dialog cancelled", 16, [this] { component->destination = File(); }, "GBABC2400001", {} },
        { "no longer a WAV file", 16, [this] { source.replaceWithText ("not audio"); }, "GBABC2400001",
          { "Error opening file: source.wav." } },
        { "12-bit samples", 12, [] {}, "GBABC2400001",
          { "Cannot save a copy of source.wav: 12-bit samples are not supported." } },
    };

    for (const auto& c : cases)
    {
        // Each case rewrites and reopens the source and resets the destination and messages, so no
        // case's changes carry into the next.
        writeWav (source, 1, 44100, c.bits, noise (400));
        open (source);
        component->destination = destination;
        component->errorMessages.clear();
        c.afterOpening();
        // Whatever the failure, the folder must list the same files after the save as before.
        const auto before = filesInFolder();

        save (c.typed);

        EXPECT_EQ (component->errorMessages, c.errors) << c.name;
        EXPECT_EQ (filesInFolder(), before) << c.name;
        EXPECT_TRUE (destinationUntouched()) << c.name;
    }
}

TEST_F (MainContentComponentSaveTest, AFailedBlockNamesTheFileAndKeepsTheDestination)
{
    writeWav (source, 1, 44100, 8, noise (3 * 1048576));

    open (source);
    {
        // The limit lasts only for this save, so writing the copy fails part way while the source
        // stays as written.
        const ScopedFileSizeLimit limit (1500000);
        save();
    }

    // The message names the destination's full path, although the failed writing went to a
    // temporary file.
    EXPECT_EQ (component->errorMessages, StringArray ("Error writing file: " + destination.getFullPathName() + "."));
    EXPECT_EQ (filesInFolder(), StringArray ({ "dest.wav", "source.wav" }));
    EXPECT_TRUE (destinationUntouched());
}

TEST_F (MainContentComponentSaveTest, FilesOfTheUsersUnderTheTemporaryNameStayAsTheyWere)
{
    // These files sit under the names a temporary copy of dest.wav could take; the save must use
    // another name and touch neither.
    const auto usersWav = folder.getChildFile ("dest_temp.wav");
    const auto usersNotes = folder.getChildFile ("dest_temp_2.wav");
    writeWav (usersWav, 1, 44100, 16, noise (400, 7));
    usersNotes.replaceWithText ("the user's notes");
    MemoryBlock wavBytes;
    usersWav.loadFileAsData (wavBytes);

    // True only while both files hold exactly what was written above.
    const auto usersFilesAsTheyWere = [&]
    {
        MemoryBlock now;
        usersWav.loadFileAsData (now);
        return now == wavBytes && usersNotes.loadFileAsString() == "the user's notes";
    };
    const StringArray names { "dest.wav", "dest_temp.wav", "dest_temp_2.wav", "source.wav" };

    // Cancelled, the save removes the temporary file it made, and only that.
    writeLongSource();
    open (source);
    {
        const CancelWhenRunning canceller (*component);
        save();
    }

    EXPECT_EQ (component->errorMessages, StringArray ("User abort!"));
    EXPECT_EQ (filesInFolder(), names);
    EXPECT_TRUE (destinationUntouched());
    EXPECT_TRUE (usersFilesAsTheyWere());

    // Completed, the copy takes the destination's name beside them.
    const auto audio = noise (4000);
    writeWav (source, 2, 44100, 16, audio);
    component->errorMessages.clear();
    save();

    EXPECT_TRUE (component->errorMessages.isEmpty()) << component->errorMessages.joinIntoString ("\n");
    // The same four names as before: no temporary file is left beside the user's.
    EXPECT_EQ (filesInFolder(), names);
    const auto chunks = listChunks (destination);
    EXPECT_TRUE (findChunk (chunks, "data")->data == audio);
    EXPECT_EQ (chunkIds (destination).back(), "LIST");
    EXPECT_TRUE (usersFilesAsTheyWere());
}
