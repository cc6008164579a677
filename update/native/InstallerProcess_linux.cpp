#include "update/InstallerProcess.h"

#if JUCE_LINUX

#include <spawn.h>

extern char** environ;

using namespace juce;

namespace
{
    struct SpawnActions
    {
        SpawnActions()     { ready = posix_spawn_file_actions_init (&actions) == 0; }
        ~SpawnActions()    { if (ready) posix_spawn_file_actions_destroy (&actions); }

        posix_spawn_file_actions_t actions;
        bool ready = false;

        JUCE_DECLARE_NON_COPYABLE (SpawnActions)
    };
}

bool startInstaller (const File& installer)
{
    std::string path (installer.getFullPathName().toRawUTF8());
    char* const argv[] = { path.data(), nullptr };

    // Whatever the application holds open (the archive's folder, the display's and the server's
    // sockets) is closed in the child before the installer runs, opened with close-on-exec or not.
    SpawnActions spawn;

    if (! spawn.ready || posix_spawn_file_actions_addclosefrom_np (&spawn.actions, 3) != 0)
        return false;

    // glibc's posix_spawn waits until the program is executed, and reports it when it was not.
    pid_t child = 0;
    return posix_spawn (&child, path.c_str(), &spawn.actions, nullptr, argv, environ) == 0;
}

#endif
