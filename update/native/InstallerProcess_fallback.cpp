#include "update/InstallerProcess.h"

#if ! JUCE_LINUX

using namespace juce;

bool startInstaller (const File& installer)
{
    // The framework's process start takes an argument list and goes through no shell either.
    ChildProcess process;
    return process.start (StringArray (installer.getFullPathName()), 0);
}

#endif
