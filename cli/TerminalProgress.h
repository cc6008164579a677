#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** The progress of set and batch as one line on stderr, redrawn in place: the file's name,
    a bar, its percentage and the files done of all. Drawn only when stderr is a terminal,
    and only once a copy has taken longer than the delay, so short copies leave no trace.
*/
class TerminalProgress
{
public:
    TerminalProgress (std::ostream& stream, bool isTerminal, double delayMs = 300.0);

    /** A new file starts; filesDone of totalFiles are finished. */
    void startFile (const juce::String& name, int filesDone, int totalFiles);

    /** The current file's progress, 0 to 1. */
    void update (double fraction);

    /** Removes the line, if one was drawn. */
    void clear();

private:
    std::ostream& stream;
    const bool enabled;
    const double delayMs;

    juce::String fileName, filesText;
    double fileStartMs = 0.0;
    int drawnLength = 0;
};
