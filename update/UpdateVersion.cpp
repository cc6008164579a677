/*
 * Compares dotted version strings numerically. Each string is split on dots into up to four
 * unsigned 32-bit parts, padded with zeros, and the two arrays are compared from the left. A
 * running beta counts as older than the same release.
 */
#include "update/UpdateVersion.h"

#include <array>
#include <optional>

using namespace juce;

namespace
{
    using VersionParts = std::array<uint32, 4>;

    std::optional<uint32> readPart (const String& text)
    {
        if (text.isEmpty() || ! text.containsOnly ("0123456789"))
            return std::nullopt;

        // Summed in 64 bits so the limit is checked before narrowing: "4294967296" reaches
        // 4294967296 and is refused, and the limit times ten plus a digit still fits in 64 bits.
        uint64 value = 0;

        for (const auto digit : text)
        {
            value = value * 10 + (uint64) (digit - '0');

            if (value > std::numeric_limits<uint32>::max())
                return std::nullopt;
        }

        return (uint32) value;
    }

    std::optional<VersionParts> readVersion (const String& version)
    {
        StringArray texts;
        texts.addTokens (version, ".", {});

        if (texts.isEmpty() || texts.size() > (int) VersionParts().size())
            return std::nullopt;

        VersionParts parts {};

        for (int i = 0; i < texts.size(); ++i)
        {
            const auto part = readPart (texts[i]);

            if (! part.has_value())
                return std::nullopt;

            parts[(size_t) i] = *part;
        }

        return parts;
    }
}

bool isNewerVersion (const String& signedVersion, const String& runningVersion)
{
    const auto isBeta = runningVersion.contains ("beta");
    const auto signedParts = readVersion (signedVersion);
    // Cut before "beta" and any trailing space, so "1.2 beta3" compares as "1.2".
    const auto runningParts = readVersion (runningVersion.upToFirstOccurrenceOf ("beta", false, false).trimEnd());

    if (! signedParts.has_value() || ! runningParts.has_value())
        return false;

    // std::array compares part by part from the left, so {1,0,10,0} < {1,1,0,0}; an equal signed
    // version counts only when the running one is a beta.
    return *signedParts > *runningParts || (isBeta && *signedParts == *runningParts);
}
