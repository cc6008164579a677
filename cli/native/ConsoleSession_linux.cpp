/*
 * Outside Windows, the console session takes every argument after the program name as UTF-8 and
 * asks whether stderr is a terminal.
 */
#include "cli/ConsoleSession.h"

#if ! JUCE_WINDOWS

#include <unistd.h>

ConsoleSession::ConsoleSession (int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
}

ConsoleSession::~ConsoleSession() = default;

bool ConsoleSession::stderrIsTerminal() const
{
    return isatty (STDERR_FILENO) != 0;
}

#endif
