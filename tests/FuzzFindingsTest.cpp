#include "tests/support/ReaderPromises.h"
#include "tests/support/TestSupport.h"
#include "update/UpdateFeed.h"
#include "update/UpdateFeedReader.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;

// Inputs the fuzzers once crashed or hung on, or that broke a reader's promise; the sanitizer
// build of the tests watches them.

namespace
{
    Array<File> findFixtures (const String& pattern)
    {
        return File (CORVANA_SOURCE_DIR).getChildFile ("tests/fixtures/fuzz").findChildFiles (File::findFiles, false, pattern);
    }

    MemoryBlock loadBytes (const File& file)
    {
        MemoryBlock bytes;
        EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFileName();
        return bytes;
    }
}

// Opened and saved as the window does. A save may refuse such a file, but then it leaves nothing behind.
TEST (FuzzFindings, DamagedWavFilesOpenAndSaveSafely)
{
    for (const auto& fixture : findFixtures ("*.wav"))
    {
        const auto name = fixture.getFileName();
        const ScopedTempFolder folder;
        const auto source = folder.getChildFile ("source.wav");
        ASSERT_TRUE (fixture.copyFileTo (source)) << name;

        const auto opening = WavFileOpening::open (source);

        if (opening.reader == nullptr)
            continue;

        AudioBuffer<float> buffer ((int) jmin (64u, opening.reader->numChannels), 4096);
        opening.reader->read (&buffer, 0, 4096, 0, true, true);

        const auto result = writeTaggedCopy (source, folder.getChildFile ("copy.wav"), "GBABC2400001", UnreplacedCopy::keep);

        if (result.failed())
        {
            EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << name;
            EXPECT_EQ (folder.get().getNumberOfChildFiles (File::findFilesAndDirectories), 1) << name;
        }
    }
}

// Read as the update check reads a feed: none of them is a usable feed.
TEST (FuzzFindings, DamagedFeedsAreReadSafely)
{
    for (const auto& fixture : findFixtures ("*.xml"))
    {
        if (const auto text = decodeUpdateFeed (loadBytes (fixture)))
        {
            EXPECT_FALSE (parseUpdateFeed (*text).has_value()) << fixture.getFileName();
        }
    }
}

// Checked as verify checks a delivered file.
TEST (FuzzFindings, DamagedWavFilesAreCheckedSafely)
{
    for (const auto& fixture : findFixtures ("*.wav"))
    {
        const ScopedTempFolder folder;
        const auto file = folder.getChildFile ("delivered.wav");
        ASSERT_TRUE (fixture.copyFileTo (file)) << fixture.getFileName();

        EXPECT_EQ (findBrokenPromise (DeliveredFileCheck::check (file)), String()) << fixture.getFileName();
    }
}

// Read as a release's manifest is read.
TEST (FuzzFindings, DamagedManifestsAreReadSafely)
{
    const File folder ("/deliveries/album");

    for (const auto& fixture : findFixtures ("*.cue"))
    {
        const auto bytes = loadBytes (fixture);
        EXPECT_EQ (findBrokenPromise (CueSheet::parse (bytes, folder), bytes), String()) << fixture.getFileName();
    }

    for (const auto& fixture : findFixtures ("*.csv"))
    {
        const auto bytes = loadBytes (fixture);
        EXPECT_EQ (findBrokenPromise (CsvManifest::parse (bytes, folder), bytes), String()) << fixture.getFileName();
    }
}
