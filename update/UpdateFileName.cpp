#include "update/UpdateFileName.h"

using namespace juce;

namespace
{
    StringArray splitParts (const String& fileName)
    {
        return StringArray::fromTokens (fileName.replaceCharacter ('\\', '/'), "/", {});
    }

    bool isValidPart (const String& part)
    {
        return part.isNotEmpty()
            && ! part.startsWithChar ('.')
            && part.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-");
    }
}

bool isValidUpdateFileName (const String& fileName)
{
    const auto parts = splitParts (fileName);

    for (const auto& part : parts)
        if (! isValidPart (part))
            return false;

    return ! parts.isEmpty();
}

String getInstallerName (const String& fileName)
{
    return splitParts (fileName).strings.getLast();
}
