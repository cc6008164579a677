#pragma once

#include <juce_core/juce_core.h>

/** What corvana-cli takes from and gives to the console it runs in: its arguments as Unicode text,
    and whether stderr is a terminal. On Windows the arguments come from the UTF-16 command line
    (argv is in the ANSI code page there, which cannot hold every file name), the console shows the
    program's UTF-8 output as such while this object lives, and stdout and stderr get the same
    bytes as on Linux.
*/
class ConsoleSession
{
public:
    ConsoleSession (int argc, char* argv[]);
    ~ConsoleSession();

    /** The arguments after the program's name. */
    const juce::StringArray& getArguments() const noexcept    { return arguments; }

    bool stderrIsTerminal() const;

private:
    juce::StringArray arguments;

    JUCE_DECLARE_NON_COPYABLE (ConsoleSession)
};
