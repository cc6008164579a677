/*
 * Draws one progress line, redrawn in place with a carriage return. startFile sets the name, the
 * count text and the start time; update redraws the line once enabled and past the delay; clear
 * blanks it. drawnLength links the three, recording how much was drawn last.
 */
#include "cli/TerminalProgress.h"

using namespace juce;

namespace
{
    constexpr int barWidth = 30;
    constexpr int maxNameLength = 32;
}

TerminalProgress::TerminalProgress (std::ostream& s, bool isTerminal, double delay)
    : stream (s), enabled (isTerminal), delayMs (delay)
{
}

void TerminalProgress::startFile (const String& name, int filesDone, int totalFiles)
{
    // Names over 32 characters are cut to 29 characters plus "...", so they are 32 long.
    fileName = name.length() > maxNameLength ? name.substring (0, maxNameLength - 3) + "..." : name;
    filesText = String (filesDone) + "/" + String (totalFiles) + " files done";
    fileStartMs = Time::getMillisecondCounterHiRes();
}

void TerminalProgress::update (double fraction)
{
    // The delay counts from startFile, so each file gets its own delay.
    if (! enabled || Time::getMillisecondCounterHiRes() - fileStartMs < delayMs)
        return;

    // A fraction of 0.5 fills 15 of the 30 cells. The bar is clamped to 0 to 1, but the percentage
    // is not.
    const auto filled = roundToInt (jlimit (0.0, 1.0, fraction) * barWidth);
    const auto line = fileName + " [" + String::repeatedString ("#", filled) + String::repeatedString ("-", barWidth - filled)
                    + "] " + String (roundToInt (fraction * 100.0)).paddedLeft (' ', 3) + "%  " + filesText;

    // Spaces pad a shorter line to the last drawn length, so no characters of the old line remain.
    stream << "\r" << line << String::repeatedString (" ", jmax (0, drawnLength - line.length())) << std::flush;
    drawnLength = line.length();
}

void TerminalProgress::clear()
{
    if (drawnLength > 0)
        stream << "\r" << String::repeatedString (" ", drawnLength) << "\r" << std::flush;

    drawnLength = 0;
}
