#include "common/WindowsDeviceName.h"

using namespace juce;

String findWindowsDeviceName (const String& name)
{
    // Windows reads "NUL .tar.gz" as NUL: what precedes the first dot, without trailing spaces.
    const auto base = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    const auto numbered = base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
                          && CharacterFunctions::isDigit (base[3]);

    return (numbered || StringArray { "CON", "PRN", "AUX", "NUL" }.contains (base)) ? base : String();
}
