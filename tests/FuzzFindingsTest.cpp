#include "tests/support/TestSupport.h"
#include "update/UpdateFeed.h"
#include "update/UpdateFeedReader.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;

// Inputs the fuzzers once crashed or hung on; the sanitizer build of the tests watches them.

// Opened and saved as the window does. A save may refuse such a file, but then it leaves nothing behind.
TEST (FuzzFindings, DamagedWavFilesOpenAndSaveSafely)
{
    const auto fixtures = File (CORVANA_SOURCE_DIR).getChildFile ("tests/fixtures/fuzz");

    for (const auto& entry : RangedDirectoryIterator (fixtures, false, "*.wav"))
    {
        const auto name = entry.getFile().getFileName();
        const ScopedTempFolder folder;
        const auto source = folder.getChildFile ("source.wav");
        ASSERT_TRUE (entry.getFile().copyFileTo (source)) << name;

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
    const auto fixtures = File (CORVANA_SOURCE_DIR).getChildFile ("tests/fixtures/fuzz");

    for (const auto& entry : RangedDirectoryIterator (fixtures, false, "*.xml"))
    {
        MemoryBlock body;
        ASSERT_TRUE (entry.getFile().loadFileAsData (body));

        if (const auto text = decodeUpdateFeed (body))
        {
            EXPECT_FALSE (parseUpdateFeed (*text).has_value()) << entry.getFile().getFileName();
        }
    }
}
