#pragma once

#include <juce_core/juce_core.h>

/** The application's name and version, shared by the window, the settings file, the
    coding history, the update check and the About box.
*/
namespace ApplicationInfo
{
    inline const juce::String name    { "Corvana" };
    inline const juce::String version { "1.0.4.0" };
    inline const juce::String brand   { "Quorvex" };
}
