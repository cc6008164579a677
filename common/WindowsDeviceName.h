#pragma once

#include <juce_core/juce_core.h>

/** The device that Windows opens for a file name, in capitals ("NUL" for "nul.txt"), or an empty
    string. Windows takes CON, PRN, AUX, NUL, COM0-COM9 and LPT0-LPT9 as devices in any letter case,
    with or without an extension.
*/
juce::String findWindowsDeviceName (const juce::String& name);
