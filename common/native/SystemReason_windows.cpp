/*
 * On Windows, a GetLastError() code becomes the system's message for it in the default language.
 * That message is read into a fixed buffer and trimmed by systemReason.
 */
#include "common/SystemReason.h"

#if JUCE_WINDOWS

#include <windows.h>

juce::String lastSystemReason()
{
    return systemReasonForCode ((int) GetLastError());
}

juce::String systemReasonForCode (int code)
{
    WCHAR text[512] = {};
    FormatMessageW (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, (DWORD) code,
                    MAKELANGID (LANG_NEUTRAL, SUBLANG_DEFAULT), text, (DWORD) juce::numElementsInArray (text), nullptr);
    return systemReason (juce::String (text));
}

#endif
