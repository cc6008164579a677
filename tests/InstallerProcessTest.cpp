/*
 * Tests startInstaller. It must run the given file directly as a program, not through a shell, and
 * return false when the file cannot start. It must also pass only descriptors 0, 1 and 2 to the
 * child. Scripts written into a scratch folder report back through marker files, which waitForFile
 * polls for, since the installer runs on without being waited for.
 */
#include "tests/support/TestSupport.h"
#include "update/InstallerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    /** The descriptor again at 100 or above, out of the way of those the shell opens itself. */
    int moveHigh (int descriptor)
    {
        // F_DUPFD gives the lowest free descriptor of 100 or more. If it fails it returns −1 with
        // the original already closed, which the later checks for 100 or above catch.
        const auto high = ::fcntl (descriptor, F_DUPFD, 100);
        ::close (descriptor);
        return high;
    }

    bool waitForFile (const juce::File& file)
    {
        // Polls up to 500 times at 10 ms, about five seconds in all.
        for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        return file.existsAsFile();
    }
}

TEST (InstallerProcess, RunsTheProgramItselfWhateverItsNameSays)
{
    ScopedTempFolder temp;
    const auto marker = temp.getChildFile ("installer-ran");
    const auto shellRan = temp.getChildFile ("shell-ran");

    // Read by a shell, this name would run a command of its own.
    const auto installer = temp.getChildFile ("Setup $(touch shell-ran); touch 'shell-ran' \"x\"");
    // The script writes $0, the path it was started under, into the marker.
    ASSERT_TRUE (installer.replaceWithText ("#!/bin/sh\necho \"$0\" > '" + marker.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (installer.setExecutePermission (true));

    const auto previous = juce::File::getCurrentWorkingDirectory();
    // Working in the temp folder means a shell that ran the name's commands would create shellRan
    // there.
    temp.get().setAsCurrentWorkingDirectory();
    EXPECT_TRUE (startInstaller (installer));
    previous.setAsCurrentWorkingDirectory();

    ASSERT_TRUE (waitForFile (marker));
    // $0 must equal the full path, so the odd name reached the program whole, as one argument.
    EXPECT_EQ (marker.loadFileAsString().trim(), installer.getFullPathName());
    // Gives a command started by a shell time to create its file before its absence is checked.
    juce::Thread::sleep (200);
    EXPECT_FALSE (shellRan.exists());
}

TEST (InstallerProcess, ReportsAProgramThatCannotStart)
{
    ScopedTempFolder temp;

    struct StartCase
    {
        const char* name;
        const char* text;   // nullptr: no such file
        bool executable;
    };

    const StartCase cases[] =
    {
        { "missing",                  nullptr,                      false },
        { "not executable",           "#!/bin/sh\n",                false },
        { "interpreter missing",      "#!/no/such/interpreter\n",   true },
        { "not a program",            "just text\n",                true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto installer = temp.getChildFile (c.name);

        if (c.text != nullptr)
        {
            installer.replaceWithText (c.text, false, false, "\n");
            installer.setExecutePermission (c.executable);
        }

        // Every case must give false, whether the file is missing, not executable, has a missing
        // interpreter or is not a program at all.
        EXPECT_FALSE (startInstaller (installer));
    }
}

TEST (InstallerProcess, InheritsOnlyStandardInputOutputAndError)
{
    ScopedTempFolder temp;
    const auto marker = temp.getChildFile ("descriptors");

    // What the application may hold open as the installer starts, without close-on-exec: a file
    // (the archive) and a socket (the display's or the server's).
    const auto file = moveHigh (::open (temp.getChildFile ("archive").getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0600));
    int sockets[2] = { -1, -1 };
    ASSERT_EQ (::socketpair (AF_UNIX, SOCK_STREAM, 0, sockets), 0);

    for (auto& socket : sockets)
        socket = moveHigh (socket);

    ASSERT_GE (file, 100);
    // Both ends and the file sit at 100 or above, so the script cannot mistake a descriptor the
    // shell opens itself for an inherited one.
    ASSERT_GE (std::min (sockets[0], sockets[1]), 100);

    juce::String script ("#!/bin/sh\n{\n");

    for (const auto descriptor : { 0, 1, 2, file, sockets[0], sockets[1] })
        script << "[ -e /proc/self/fd/" << descriptor << " ] && echo " << descriptor << "\n";

    // Output goes to a .part file that is then renamed, so waitForFile sees the marker only once
    // it is complete.
    script << "} > '" << marker.getFullPathName() << ".part'\nmv '" << marker.getFullPathName() << ".part' '"
           << marker.getFullPathName() << "'\n";

    const auto installer = temp.getChildFile ("Setup");
    ASSERT_TRUE (installer.replaceWithText (script, false, false, "\n"));
    ASSERT_TRUE (installer.setExecutePermission (true));

    EXPECT_TRUE (startInstaller (installer));
    ASSERT_TRUE (waitForFile (marker));
    // Only 0, 1 and 2 may be listed; any inherited file or socket descriptor would add a line.
    EXPECT_EQ (juce::StringArray::fromLines (marker.loadFileAsString().trim()), juce::StringArray ("0", "1", "2"));

    for (const auto descriptor : { file, sockets[0], sockets[1] })
        ::close (descriptor);
}
