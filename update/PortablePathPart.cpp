#include "update/PortablePathPart.h"

using namespace juce;

namespace
{
    /** The device that Windows opens for part, or nothing. */
    String findDeviceName (const String& part)
    {
        // Windows reads "NUL .tar.gz" as NUL: what precedes the first dot, without trailing spaces.
        const auto base = part.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
        const auto numbered = base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
                              && CharacterFunctions::isDigit (base[3]);

        return (numbered || StringArray { "CON", "PRN", "AUX", "NUL" }.contains (base)) ? base : String();
    }
}

String findPathPartFault (const String& part)
{
    if (! part.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._- "))
        return "holds a character other than ASCII letters, digits, \".\", \"_\", \"-\" and space";

    if (part.startsWithChar ('.'))
        return "starts with \".\"";

    if (part.endsWithChar ('.'))
        return "ends with \".\"";

    if (part.endsWithChar (' '))
        return "ends with a space";

    if (const auto device = findDeviceName (part); device.isNotEmpty())
        return "is the Windows device " + device;

    return {};
}
