#include "update/UpdateFileName.h"

#include <gtest/gtest.h>

TEST (UpdateFileName, TakesOnlyPlainPartsAndInstallsTheLast)
{
    struct NameCase
    {
        const char* fileName;
        const char* installerName;   // nullptr: refused
    };

    const NameCase cases[] =
    {
        { "CorvanaSetup", "CorvanaSetup" },
        { "Corvana_Setup-1.0.5.0", "Corvana_Setup-1.0.5.0" },
        { "win64\\CorvanaSetup", "CorvanaSetup" },
        { "releases/win64/CorvanaSetup", "CorvanaSetup" },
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
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto fileName = juce::String::fromUTF8 (c.fileName);
        EXPECT_EQ (isValidUpdateFileName (fileName), c.installerName != nullptr);

        if (c.installerName != nullptr)
        {
            EXPECT_EQ (getInstallerName (fileName), c.installerName);
        }
    }
}
