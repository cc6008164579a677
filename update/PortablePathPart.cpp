/*
 * Tests one path part against the portable-name rules in a fixed order and returns the wording of
 * the first fault, or an empty string. The character set is checked first, so the later checks
 * only ever see ASCII.
 */
#include "update/PortablePathPart.h"

#include "common/WindowsDeviceName.h"

using namespace juce;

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

    if (const auto device = findWindowsDeviceName (part); device.isNotEmpty())
        return "is the Windows device " + device;

    return {};
}
