#pragma once

#include <juce_core/juce_core.h>

/** Starts the installer as a program of its own, with its path as the only argument and no shell in
    between, so that nothing in its name is ever read as a command. It inherits standard input,
    output and error and no other open file or socket of the application. True only when the
    program itself is running: a file that could not be executed is not a start.
*/
bool startInstaller (const juce::File& installer);
