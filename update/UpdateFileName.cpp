/*
 * Checks the feed's archive name part by part, with "\" and "/" both taken as separators, and
 * picks its last part as the installer's name.
 */
#include "update/UpdateFileName.h"

#include "update/PortablePathPart.h"

using namespace juce;

namespace
{
    StringArray splitParts (const String& fileName)
    {
        return StringArray::fromTokens (fileName.replaceCharacter ('\\', '/'), "/", {});
    }

    bool isValidPart (const String& part)
    {
        return part.isNotEmpty() && ! part.containsChar (' ') && findPathPartFault (part).isEmpty();
    }
}

bool isValidUpdateFileName (const String& fileName)
{
    const auto parts = splitParts (fileName);

    for (const auto& part : parts)
        if (! isValidPart (part))
            return false;

    // A name that splits into no parts is refused, even though the loop found no bad part.
    return ! parts.isEmpty();
}

String getInstallerName (const String& fileName)
{
    return splitParts (fileName).strings.getLast();
}

bool startsAsProgram (const String& installerName, bool onWindows)
{
    return ! onWindows || installerName.endsWithIgnoreCase (".exe");
}
