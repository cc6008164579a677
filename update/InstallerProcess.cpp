#include "update/InstallerProcess.h"

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <spawn.h>

 extern char** environ;
#endif

using namespace juce;

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
bool startInstaller (const File& installer)
{
    const auto path = installer.getFullPathName();
    std::string pathText (path.toRawUTF8());
    char* const argv[] = { pathText.data(), nullptr };

    // Unlike the framework's ChildProcess, posix_spawn reports a program that could not be executed.
    pid_t child = 0;
    return posix_spawn (&child, pathText.c_str(), nullptr, nullptr, argv, environ) == 0;
}
#else
bool startInstaller (const File& installer)
{
    // The framework's process start takes an argument list and goes through no shell either.
    ChildProcess process;
    return process.start (StringArray (installer.getFullPathName()), 0);
}
#endif
