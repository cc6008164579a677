/*
 * Checks the one-line progress display. It redraws with carriage returns and never a newline,
 * draws only on a terminal and only after its delay, and clear() wipes the line with spaces.
 */
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace juce;

TEST (TerminalProgress, DrawsOneLineInPlaceOnlyOnATerminal)
{
    std::ostringstream terminal, pipe, quick;
    // The flag says whether the stream is a terminal, and the last value is a delay before
    // drawing. It is large in the third instance, so that one never draws during the test.
    TerminalProgress onTerminal (terminal, true, 0.0), onPipe (pipe, false, 0.0), beforeDelay (quick, true, 60000.0);

    for (auto* progress : { &onTerminal, &onPipe, &beforeDelay })
    {
        progress->startFile ("Take 1.wav", 2, 5);
        progress->update (0.0);
        progress->update (0.5);
        progress->update (1.0);
        progress->clear();
    }

    EXPECT_EQ (pipe.str(), "");
    EXPECT_EQ (quick.str(), "");

    const auto drawn = String (terminal.str());
    // The bar is 30 characters: 0.5 fills 15 with # and 15 with -. The percentage is padded to
    // three places, which gives the two spaces before 50%.
    const auto line = "Take 1.wav [" + String::repeatedString ("#", 15) + String::repeatedString ("-", 15) + "]  50%  2/5 files done";
    EXPECT_TRUE (drawn.contains ("\r" + line)) << drawn;
    EXPECT_TRUE (drawn.contains ("\rTake 1.wav [" + String::repeatedString ("#", 30) + "] 100%  2/5 files done")) << drawn;
    EXPECT_FALSE (drawn.containsChar ('\n'));
    // The wipe writes as many spaces as the 50% line is long and then returns to the line's start.
    EXPECT_TRUE (drawn.endsWith ("\r" + String::repeatedString (" ", line.length()) + "\r")) << drawn;   // the line is wiped
}

TEST (TerminalProgress, LongNamesAreShortened)
{
    std::ostringstream terminal;
    TerminalProgress progress (terminal, true, 0.0);
    progress.startFile (String::repeatedString ("x", 100) + ".wav", 0, 1);
    progress.update (0.25);

    // The 104-character name becomes 29 characters plus "...", 32 in all.
    EXPECT_TRUE (String (terminal.str()).startsWith ("\r" + String::repeatedString ("x", 29) + "... [")) << terminal.str();
}
