/*
 * Decides whether the feed's version is offered and builds the dialog text. Both versions are
 * brought to four dot-separated parts, then each is read as a single number with its dots removed,
 * and the two numbers are compared. The message joins the versions, the price text and the release
 * notes with CRLF line breaks.
 */
#include "update/UpdateOffer.h"

#include <limits>

using namespace juce;

namespace
{
    constexpr int versionParts = 4;
    constexpr int betaVersionLength = 7;
    constexpr int versionIdLength = 7;
    const String lineBreak ("\r\n");
}

String normaliseVersion (const String& version)
{
    auto normalised = version;
    int dots = 0;

    for (int i = 0; i < normalised.length(); ++i)
    {
        if (normalised[i] == '.' && ++dots == versionParts)
            return normalised.substring (0, i);
    }

    for (; dots < versionParts - 1; ++dots)
        normalised << ".0";

    return normalised;
}

int64 readVersionNumber (const String& normalisedVersion)
{
    // Like the framework's integer reading, but saturating instead of overflowing.
    auto text = normalisedVersion.removeCharacters (".").trimStart();
    const auto negative = text.startsWithChar ('-');

    if (negative || text.startsWithChar ('+'))
        text = text.substring (1);

    int64 value = 0;

    for (auto p = text.getCharPointer(); CharacterFunctions::isDigit (*p); ++p)
    {
        const auto digit = static_cast<int64> (*p - '0');

        // The check comes before multiplying: value * 10 + digit stays within int64 exactly when
        // value is at most (max - digit) / 10, so a longer run of digits saturates instead of
        // wrapping.
        if (value > (std::numeric_limits<int64>::max() - digit) / 10)
            return negative ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();

        value = value * 10 + digit;
    }

    return negative ? -value : value;
}

String makePriceText (const String& price)
{
    // Only an empty or blank price, or exactly "0", counts as free; "0.00" gives the paid text.
    if (price.trim().isEmpty() || price == "0")
        return "This is a free update.";

    return "This is a paid update. The price for this update is " + price + " Euro ex. VAT.";
}

String makeReleaseNotesText (const String& releaseNotes, const StringArray& previousNotes)
{
    auto text = releaseNotes;

    if (! previousNotes.isEmpty())
    {
        text << lineBreak << lineBreak << "Previous release notes:";

        // The first versionIdLength characters of each entry become its heading and the rest its
        // notes, matching how readProduct joins the id and the text.
        for (const auto& entry : previousNotes)
            text << lineBreak << lineBreak << entry.substring (0, versionIdLength)
                 << lineBreak << entry.substring (versionIdLength);
    }

    // Runs over the whole text, previous notes included, so each "- " item starts a new line.
    return text.replace ("- ", lineBreak + "- ");
}

UpdateOffer decideUpdateOffer (const UpdateFeed& feed, const String& currentVersion)
{
    const auto isBeta = currentVersion.contains ("beta");
    const auto available = normaliseVersion (feed.availableVersion);
    const auto current = normaliseVersion (isBeta ? currentVersion.substring (0, betaVersionLength) : currentVersion);

    const auto availableNumber = readVersionNumber (available);
    const auto currentNumber = readVersionNumber (current);

    // Equal numbers offer the update only to a beta, so a beta is offered the release of its own
    // version; an older feed version offers nothing.
    if (availableNumber < currentNumber || (availableNumber == currentNumber && ! isBeta))
        return {};

    String message ("A new version is available!\r\n\r\nCurrent version = ");
    message << current << (isBeta ? " beta" : "")
            << "\r\nAvailable version = " << available << "\r\n\r\n"
            << makePriceText (feed.price)
            << "\r\n\r\nRelease notes for this version:\r\n"
            << makeReleaseNotesText (feed.releaseNotes, feed.previousNotes) << "\r\n";

    return { true, message };
}
