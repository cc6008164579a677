/*
 * Tests the checks on the installer file name a feed supplies: isValidUpdateFileName decides
 * whether a name is accepted, getInstallerName gives the last part that is installed, and
 * startsAsProgram whether that part starts as a program on a given platform.
 */
#include "update/UpdateFileName.h"

#include <gtest/gtest.h>

TEST (UpdateFileName, TakesOnlyPlainPartsAndInstallsTheLast)
{
    struct NameCase
    {
        const char* fileName;
        const char* installerName;   // nullptr: refused
    };

    // Accepted rows use only letters, digits, dots, underscores and hyphens, in parts split by
    // either slash, and install the last part. Refused rows cover empty or dot-leading parts,
    // empty parts from leading, trailing or doubled separators, drive letters, shell and URL
    // characters, spaces, non-ASCII bytes, trailing dots or spaces, stream suffixes, tilde short
    // names, and reserved device names in any part, letter case or extension; COM10 is not one of
    // them.
    const NameCase cases[] =
    {
        { "CorvanaSetup", "CorvanaSetup" },
        { "Corvana_Setup-1.0.5.0", "Corvana_Setup-1.0.5.0" },
        { "win64\\CorvanaSetup", "CorvanaSetup" },
        { "releases/win64/CorvanaSetup", "CorvanaSetup" },
        { "win64/CorvanaSetup.exe", "CorvanaSetup.exe" },
        { "Setup-1.0_x64.exe", "Setup-1.0_x64.exe" },
        { "COM10", "COM10" },
        { "", nullptr },
        { "..", nullptr },
        { "..\\CorvanaSetup", nullptr },
        { "../CorvanaSetup", nullptr },
        { "win64\\..\\..\\CorvanaSetup", nullptr },
        { ".hidden", nullptr },
        { "win64\\", nullptr },
        { "\\CorvanaSetup", nullptr },
        { "/tmp/CorvanaSetup", nullptr },
        { "win64\\\\CorvanaSetup", nullptr },
        { "C:\\CorvanaSetup", nullptr },
        { "Setup$(touch x)", nullptr },
        { "Setup;reboot", nullptr },
        { "Corvana Setup", nullptr },
        { "Setup'quoted'", nullptr },
        { "Setup\"quoted\"", nullptr },
        { "Setup`id`", nullptr },
        { "Setup&f=other", nullptr },
        { "Setup?x", nullptr },
        { "Setup%2e%2e", nullptr },
        { "Setup\nnext", nullptr },
        { "Setup\xc3\xa9", nullptr },
        { "CorvanaSetup.exe.", nullptr },
        { "CorvanaSetup.exe ", nullptr },
        { "CorvanaSetup.exe::$DATA", nullptr },
        { "CORVAN~1.EXE", nullptr },
        { "~/CorvanaSetup", nullptr },
        { "CON", nullptr },
        { "win64/nul.exe", nullptr },
        { "lpt1\\CorvanaSetup", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto fileName = juce::String::fromUTF8 (c.fileName);
        EXPECT_EQ (isValidUpdateFileName (fileName), c.installerName != nullptr);

        // getInstallerName is checked only for accepted names; nothing is expected of it for
        // refused ones.
        if (c.installerName != nullptr)
        {
            EXPECT_EQ (getInstallerName (fileName), c.installerName);
        }
    }
}

TEST (UpdateFileName, OnWindowsOnlyAnExeStartsAsAProgram)
{
    struct ProgramCase
    {
        const char* installerName;
        bool onWindows;
        bool starts;
    };

    // On Windows only an .exe ending, in either case, starts as a program, so .exe.txt does not;
    // elsewhere every name here starts.
    const ProgramCase cases[] =
    {
        { "CorvanaSetup.exe", true,  true },
        { "CorvanaSetup.EXE", true,  true },
        { "CorvanaSetup",     true,  false },
        { "CorvanaSetup.msi", true,  false },
        { "CorvanaSetup.bat", true,  false },
        { "Setup.exe.txt",    true,  false },
        { "CorvanaSetup",     false, true },
        { "CorvanaSetup.exe", false, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (startsAsProgram (c.installerName, c.onWindows), c.starts) << c.installerName << (c.onWindows ? " on Windows" : "");
}
