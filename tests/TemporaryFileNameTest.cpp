/*
 * Checks temporaryFileFor, which only names a file beside the destination with the _temp suffix
 * and a .wav extension. It avoids the opened source when the source holds the name it would
 * otherwise give.
 */
#include "tests/support/TestSupport.h"
#include "wavwrite/TemporaryFileName.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (TemporaryFileName, SitsBesideTheDestinationWithTheTempSuffix)
{
    ScopedTempFolder folder;
    const auto source = folder.getChildFile ("opened.wav");

    struct Case { const char* destination; const char* temporary; };

    const Case cases[] =
    {
        { "Take 1.wav", "Take 1_temp.wav" },
        { "Take.WAV",   "Take_temp.wav" },
        { "a.b.WAV",    "a.b_temp.wav" },
        { "noextension", "noextension_temp.wav" },
        { "opened.wav", "opened_temp.wav" },
    };

    // The destination opened.wav is the source itself, yet it still maps to opened_temp.wav, which
    // is not the source.
    for (const auto& c : cases)
        EXPECT_EQ (temporaryFileFor (folder.getChildFile (c.destination), source), folder.getChildFile (c.temporary))
            << c.destination;
}

TEST (TemporaryFileName, NeverNamesTheOpenedFile)
{
    ScopedTempFolder folder;
    const auto source = folder.getChildFile ("X_temp.wav");
    source.replaceWithText ("the opened file");

    const auto temporary = temporaryFileFor (folder.getChildFile ("X.wav"), source);

    // The source holds the plain candidate name, so another name must be chosen in the same
    // folder, one not yet on disk.
    EXPECT_NE (temporary, source);
    EXPECT_EQ (temporary.getParentDirectory(), folder.get());
    EXPECT_FALSE (temporary.exists());
    EXPECT_TRUE (temporary.hasFileExtension ("wav"));
}
