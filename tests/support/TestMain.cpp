#include "app/AppSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <iostream>

int main (int argc, char** argv)
{
    // The window tests cannot run without a display: ctest's SKIP_RETURN_CODE reports them skipped.
    if (std::getenv ("CORVANA_TEST_NEEDS_DISPLAY") != nullptr && std::getenv ("DISPLAY") == nullptr)
    {
        std::cout << "No X display (run under scripts/with-display); skipped." << std::endl;
        return 77;
    }

    // JUCE loads the X libraries at run time and unloads them at shutdown; what LeakSanitizer then
    // finds leaked inside them comes from a module it can no longer name, so that no suppression in
    // tests/sanitizers/lsan.supp could match. Kept loaded, they keep their names.
    for (const auto* library : { "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXrender.so.1",
                                 "libXinerama.so.1", "libXrandr.so.2" })
        dlopen (library, RTLD_LAZY | RTLD_NODELETE);

    // Settings and temporary files of the tests never touch the real user's home.
    const auto home = juce::File::createTempFile ("corvana-test-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_STATE_HOME");

    // JUCE installs its X error handlers only for an application, as in the real program; without
    // them an X error about a window that has just gone away ends the whole test process.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();

        // The settings store lives until the application shuts down; the tests end like it.
        AppSettings::deleteInstance();
    }

    home.deleteRecursively();
    return result;
}
