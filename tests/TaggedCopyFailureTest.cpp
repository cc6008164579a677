/*
 * Tests how writeTaggedCopy fails. Most cases compare the exact error message and a snapshot of
 * the whole folder taken before and after the save. So a failed save must leave no temporary file
 * behind and must not change the destination. SetUp fills the destination with known text, so any
 * replacement would show. Further tests cover data shorter than its header claims, a source cut
 * off mid-copy, progress and stop callbacks, the "_temp" sibling name, and saving a file onto
 * itself.
 */
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/CopyLoop.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    const String code { "GBABC2400001" };

    struct TaggedCopyFailure  : public ::testing::Test
    {
        void SetUp() override
        {
            // A known destination lets folder comparisons catch any overwrite, including one where
            // the copy turns out byte-identical in size.
            destination.replaceWithText ("the old destination");
        }

        // Maps each name in the folder to its content, so a save leaves the folder unchanged only
        // when both maps are equal.
        std::map<String, std::string> folderContents() const    { return ::folderContents (folder.get()); }

        ScopedTempFolder folder;
        File source { folder.getChildFile ("source.wav") };
        File destination { folder.getChildFile ("dest.wav") };
    };

    // Returns an empty block when the file has no data chunk, so a comparison with expected audio
    // fails instead of dereferencing null.
    MemoryBlock dataOf (const File& file)
    {
        const auto chunks = listChunks (file);
        const auto* data = findChunk (chunks, "data");
        return data != nullptr ? data->data : MemoryBlock();
    }
}

// Each case rewrites the source in place before saving. Every unreadable source, from empty
// through missing to chunks claiming sizes past the end, gets the same message naming only the
// file.
TEST_F (TaggedCopyFailure, SourcesThatCannotBeReadChangeNothing)
{
    struct Case { const char* name; std::function<void (const File&)> write; };

    const Case cases[] =
    {
        { "empty file",      [] (const File& f) { f.replaceWithText (""); } },
        { "garbage",         [] (const File& f) { const auto b = noise (5000); f.replaceWithData (b.getData(), b.getSize()); } },
        { "RIFF header only", [] (const File& f) { f.replaceWithText ("RIFF\x04\0\0\0WAVE"); } },
        { "no channels",     [] (const File& f) { writeWav (f, 0, 44100, 16, noise (100)); } },
        { "no sample rate",  [] (const File& f) { writeWav (f, 2, 0, 16, noise (100)); } },
        { "64-bit float",    [] (const File& f) { writeWav (f, 1, 44100, 64, noise (800), {}, 3); } },
        { "deleted",         [] (const File& f) { f.deleteFile(); } },
        // JUCE's reader would first allocate the 4 GB these chunks claim.
        { "bext past the end", [] (const File& f) { writeWav (f, 2, 44100, 16, noise (400), { chunkWithSize ("bext", noise (700), 0xfffffff0) }); } },
        { "LIST past the end", [] (const File& f) { writeWav (f, 2, 44100, 16, noise (400), { chunkWithSize ("LIST", noise (16), 0xfffffff0) }); } },
    };

    for (const auto& c : cases)
    {
        c.write (source);
        const auto before = folderContents();

        // keep mode does not matter here, because none of these saves gets as far as replacing the
        // destination.
        const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::keep);

        EXPECT_EQ (result.getErrorMessage(), "Error opening file: source.wav.") << c.name;
        EXPECT_EQ (folderContents(), before) << c.name;
    }
}

// The refusals name the bit depth, the channel count or the sample rate. Worked byte rates:
// 805612612 × 2 channels × 2 bytes gives 3,222,450,448, and 100000000 × 8 × 3 gives 2,400,000,000.
TEST_F (TaggedCopyFailure, FormatsTheWriterCannotTakeAreRefused)
{
    struct Case { int channels, sampleRate, bits; const char* message; };

    const Case cases[] =
    {
        { 1, 44100, 12, "Cannot save a copy of source.wav: 12-bit samples are not supported." },
        { 2, 44100, 20, "Cannot save a copy of source.wav: 20-bit samples are not supported." },
        // More channels than JUCE's block copy has room for.
        { 130, 44100, 8, "Cannot save a copy of source.wav: 130 channels are not supported." },
        // Byte rates beyond the writer's 32-bit field.
        { 2, 805612612, 16, "Cannot save a copy of source.wav: a sample rate of 805612612 Hz is not supported." },
        { 8, 100000000, 24, "Cannot save a copy of source.wav: a sample rate of 100000000 Hz is not supported." },
    };

    for (const auto& c : cases)
    {
        // Channels × 3 × 10 bytes gives a short but whole block of audio; the refusal comes from
        // the format alone.
        writeWav (source, c.channels, c.sampleRate, c.bits, noise ((size_t) (c.channels * 3 * 10)));
        const auto before = folderContents();

        EXPECT_EQ (writeTaggedCopy (source, destination, code, UnreplacedCopy::keep).getErrorMessage(), c.message);
        EXPECT_EQ (folderContents(), before) << c.message;
    }
}

// Two claims are tried: 10000 bytes, a little over the 6000 present, and one near 4 GB. In both
// cases the copy succeeds and holds exactly the 6000 bytes.
TEST_F (TaggedCopyFailure, DataShorterThanItsHeaderClaimsGivesTheFramesThatAreThere)
{
    for (const uint32 claimed : { 10000u, 0xfffffff0u })
    {
        const auto audio = noise (6000);
        writeWav (source, 2, 44100, 16, audio);

        // Claims more data than the file holds, as a file cut off during a copy would.
        MemoryBlock whole;
        source.loadFileAsData (whole);
        const auto chunks = listChunks (source);
        // The chunk's size field follows its 4-byte identifier.
        const auto dataSizeAt = (size_t) findChunk (chunks, "data")->offset + 4;
        ByteOrder::littleEndianInt (&claimed);
        whole.copyFrom (&claimed, dataSizeAt, 4);
        source.replaceWithData (whole.getData(), whole.getSize());

        ASSERT_TRUE (writeTaggedCopy (source, destination, code, UnreplacedCopy::keep).wasOk()) << claimed;
        EXPECT_TRUE (dataOf (destination) == audio) << claimed;
    }
}

// The destination's folder does not exist, so the temporary sibling dest_temp.wav cannot be
// created. The error names that temporary path and appends the system's reason.
TEST_F (TaggedCopyFailure, ATemporaryFileThatCannotBeCreatedIsReported)
{
    writeWav (source, 2, 44100, 16, noise (400));
    const auto elsewhere = folder.getChildFile ("gone").getChildFile ("dest.wav");
    const auto before = folderContents();

    EXPECT_EQ (writeTaggedCopy (source, elsewhere, code, UnreplacedCopy::keep).getErrorMessage(),
               "Cannot create the file " + elsewhere.getSiblingFile ("dest_temp.wav").getFullPathName()
                 + ": No such file or directory.");
    EXPECT_EQ (folderContents(), before);
}

// 3 MiB of 8-bit mono audio is saved under a 1,500,000-byte file size limit, so writing fails
// partway. The limit lives inside the lambda, so it is lifted before the folder is read back. The
// error names the destination, and the temporary file is gone.
TEST_F (TaggedCopyFailure, ABlockThatFailsEndsTheSaveAndLeavesTheDestination)
{
    writeWav (source, 1, 44100, 8, noise (3 * 1048576));
    const auto before = folderContents();

    const auto result = [&]
    {
        const ScopedFileSizeLimit limit (1500000);
        return writeTaggedCopy (source, destination, code, UnreplacedCopy::keep);
    }();

    EXPECT_EQ (result.getErrorMessage(), "Error writing file: " + destination.getFullPathName() + ".");
    EXPECT_EQ (folderContents(), before);
}

// The source holds two and a half steps of audio.
TEST_F (TaggedCopyFailure, ASourceCutShortDuringTheCopyFailsTheSave)
{
    // 16-bit audio is copied byte for byte, 32-bit integer audio through JUCE's reader and writer,
    // which fills whatever the file no longer holds with silence.
    for (const int bits : { 16, 32 })
    {
        writeWav (source, 1, 44100, bits, noise ((size_t) copyStepBytes * 5 / 2));
        // Resetting the destination keeps the second pass compared against the same known text.
        destination.replaceWithText ("the old destination");
        std::vector<double> progress;

        // Cut off within the second step, once the first one is copied.
        const auto cutAfterFirstStep = [&]
        {
            // The first progress report comes before any copying, so two reports mean the first
            // step is done. The cut at 5/4 of a step then falls inside the second step.
            if (progress.size() == 2)
            {
                FileOutputStream stream (source);
                // The position must be set before truncating, because the stream is opened on an
                // existing file.
                EXPECT_TRUE (stream.setPosition (copyStepBytes * 5 / 4) && stream.truncate().wasOk());
            }

            // Never asking for a stop means the failure comes only from the missing bytes.
            return false;
        };

        const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::keep,
                                             [&] (double fraction) { progress.push_back (fraction); }, cutAfterFirstStep);

        EXPECT_EQ (result.getErrorMessage(), "Error writing file: " + destination.getFullPathName() + ".") << bits;
        EXPECT_EQ (destination.loadFileAsString(), "the old destination") << bits;
        EXPECT_FALSE (folder.getChildFile ("dest_temp.wav").exists()) << bits;
    }
}

// A folder holding a file stands where the destination should be, so it cannot be replaced. remove
// mode deletes the finished temporary copy. keep mode leaves it and names it in the message.
TEST_F (TaggedCopyFailure, ADestinationThatCannotBeReplacedKeepsTheCopyOnlyWhenAsked)
{
    writeWav (source, 2, 44100, 16, noise (400));
    destination.deleteFile();
    destination.getChildFile ("inside").create();
    const auto kept = folder.getChildFile ("dest_temp.wav");
    const auto cannotReplace = "Cannot replace " + destination.getFullPathName() + ".";

    const auto removed = writeTaggedCopy (source, destination, code, UnreplacedCopy::remove);

    EXPECT_EQ (removed.getErrorMessage(), cannotReplace);
    EXPECT_FALSE (kept.exists());

    // The first attempt removed its copy, so the temporary name is free again for this one.
    const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::keep);

    EXPECT_EQ (result.getErrorMessage(), cannotReplace + " The new copy was kept as " + kept.getFullPathName() + ".");
    EXPECT_TRUE (destination.getChildFile ("inside").existsAsFile());
    ASSERT_TRUE (kept.existsAsFile());
    EXPECT_EQ (chunkIds (kept).back(), "LIST");
    EXPECT_TRUE (dataOf (kept) == dataOf (source));
}

// The stop check returns true from the second progress report on, so the save stops right after
// its first step. With 4 MiB steps over about 10 MiB of audio plus the header and tags, 4,194,304
// divided by the copy's size comes out just under 0.4.
TEST_F (TaggedCopyFailure, AStopDuringTheFirstStepRemovesTheTemporaryFile)
{
    writeWav (source, 1, 44100, 8, noise ((size_t) copyStepBytes * 5 / 2));
    const auto before = folderContents();
    std::vector<double> progress;

    const auto result = writeTaggedCopy (source, destination, code, UnreplacedCopy::keep,
                                         [&] (double fraction) { progress.push_back (fraction); },
                                         [&] { return progress.size() > 1; });

    EXPECT_EQ (result.getErrorMessage(), "User abort!");
    // One step of at most 4 MiB: the first ends 4 MiB into the copy's file, behind its header.
    ASSERT_EQ (progress.size(), 2u);
    EXPECT_GT (progress[1], 0.39);
    EXPECT_LE (progress[1], 0.4);
    EXPECT_EQ (folderContents(), before);
}

// Saving onto the file being read goes through the temporary sibling as well. Afterwards the audio
// is unchanged, the tags are appended, and no temporary file remains.
TEST_F (TaggedCopyFailure, TheOpenedFileCanBeTheDestination)
{
    const auto audio = noise (4000);
    writeWav (source, 2, 44100, 16, audio);

    ASSERT_TRUE (writeTaggedCopy (source, source, code, UnreplacedCopy::keep).wasOk());

    EXPECT_TRUE (dataOf (source) == audio);
    EXPECT_EQ (chunkIds (source).back(), "LIST");
    EXPECT_FALSE (folder.getChildFile ("source_temp.wav").exists());
}

TEST_F (TaggedCopyFailure, WhatHasTheTemporaryNameIsLeftAsItWas)
{
    // A file left over from an earlier run is no longer known to be ours: it may be the user's.
    struct Case { const char* what; StringArray files; StringArray folders; };

    const Case cases[] =
    {
        { "a leftover file", { "dest_temp.wav" },                   {} },
        { "two files",       { "dest_temp.wav", "dest_temp_2.wav" }, {} },
        { "a folder",        {},                                    { "dest_temp.wav" } },
    };

    writeWav (source, 2, 44100, 16, noise (400));

    for (const auto& c : cases)
    {
        for (const auto& name : c.files)
            folder.getChildFile (name).replaceWithText ("the user's " + name);

        for (const auto& name : c.folders)
            folder.getChildFile (name).getChildFile ("inside").create();

        destination.replaceWithText ("the old destination");
        // dest.wav is left out of both maps because its content is meant to change; everything
        // else must match exactly, and no new file may appear.
        auto expected = folderContents();
        expected.erase ("dest.wav");

        ASSERT_TRUE (writeTaggedCopy (source, destination, code, UnreplacedCopy::keep).wasOk()) << c.what;

        EXPECT_TRUE (dataOf (destination) == dataOf (source)) << c.what;
        auto after = folderContents();
        after.erase ("dest.wav");
        EXPECT_EQ (after, expected) << c.what;

        // Each case's files are removed, so the next case starts with only the source and the
        // destination.
        for (const auto* names : { &c.files, &c.folders })
            for (const auto& name : *names)
                folder.getChildFile (name).deleteRecursively();
    }
}

// The source itself has the name a temporary file for dest.wav would take. The save must pick
// another name and leave the source byte for byte as it was. The folder ends with just these two
// names, since the fixture's own source file is never written here.
TEST_F (TaggedCopyFailure, AnOpenedFileWithTheTemporaryNameIsNeverOverwritten)
{
    const auto opened = folder.getChildFile ("dest_temp.wav");
    writeWav (opened, 2, 44100, 16, noise (4000));
    MemoryBlock original;
    opened.loadFileAsData (original);

    ASSERT_TRUE (writeTaggedCopy (opened, destination, code, UnreplacedCopy::keep).wasOk());

    MemoryBlock afterwards;
    opened.loadFileAsData (afterwards);
    EXPECT_EQ (afterwards, original);
    EXPECT_TRUE (dataOf (destination) == dataOf (opened));
    std::vector<String> names;
    for (const auto& [name, content] : folderContents())
        names.push_back (name);

    EXPECT_EQ (names, (std::vector<String> { "dest.wav", "dest_temp.wav" }));
}
