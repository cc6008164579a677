#include "tests/TestSupport.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Settings and temporary files of the tests never touch the real user's home.
    const auto home = juce::File::createTempFile ("corvana-test-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
