#pragma once

#include <juce_core/juce_core.h>

/** Starts the installer as a program of its own, with its path as the only argument and no shell in
    between, so that nothing in its name is ever read as a command. True when it was started.
*/
bool startInstaller (const juce::File& installer);
