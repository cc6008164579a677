/*
 * Tests the pieces that turn a feed into an update offer: normalising versions to four
 * dot-separated parts, reading a version as one number made of its digits, the price and
 * release-notes texts, and decideUpdateOffer, which compares the feed's version with the running
 * one and builds the message from the other pieces.
 */
#include "update/UpdateOffer.h"

#include <gtest/gtest.h>

TEST (UpdateOffer, NormalisesVersionsToFourParts)
{
    const std::pair<const char*, const char*> cases[] =
    {
        { "1.0.4.0",    "1.0.4.0" },
        { "1.1",        "1.1.0.0" },
        { "2",          "2.0.0.0" },
        { "",           ".0.0.0" },
        { "1..2",       "1..2.0" },
        { "1.2.3.4.5",  "1.2.3.4" },        // would never reach three dots by appending
        { "1.2.3.4...", "1.2.3.4" },
        { "....",       "..." },
    };

    for (const auto& [version, expected] : cases)
        EXPECT_EQ (normaliseVersion (version), expected) << version;
}

TEST (UpdateOffer, ReadsVersionsAsConcatenatedDigits)
{
    const std::pair<const char*, juce::int64> cases[] =
    {
        { "1.0.4.0",                 1040 },
        { "1.1.0.0",                 1100 },
        { "1.0.10.0",                10100 },
        { ".0.0.0",                  0 },
        { " 1.2.0.0",                1200 },
        { "1.2b.0.0",                12 },
        { "-1.0.0.0",                -1000 },
        { "9999.9999.9999.9999",     9999999999999999 },
        { "9999999.9999999.9999999.9999999", std::numeric_limits<juce::int64>::max() },
    };

    for (const auto& [version, expected] : cases)
        EXPECT_EQ (readVersionNumber (version), expected) << version;
}

TEST (UpdateOffer, PriceTexts)
{
    const juce::String free ("This is a free update.");
    const auto paid = [] (const char* price)
    {
        return "This is a paid update. The price for this update is " + juce::String (price) + " Euro ex. VAT.";
    };

    // Only empty, all-space or exactly 0 is free; 0.00 and a 0 with a leading space are paid and
    // quoted unchanged.
    EXPECT_EQ (makePriceText (""), free);
    EXPECT_EQ (makePriceText ("  "), free);
    EXPECT_EQ (makePriceText ("0"), free);
    EXPECT_EQ (makePriceText ("25"), paid ("25"));
    EXPECT_EQ (makePriceText ("0.00"), paid ("0.00"));
    EXPECT_EQ (makePriceText (" 0"), paid (" 0"));
}

TEST (UpdateOffer, ReleaseNotesText)
{
    // Each space-hyphen-space becomes a line break before the hyphen, keeping the space that
    // preceded it.
    EXPECT_EQ (makeReleaseNotesText ("Fixes: - crash on save - typo", {}),
               "Fixes: \r\n- crash on save \r\n- typo");

    // Each previous entry is split after its first seven characters into a heading and a text; a
    // text beginning with a hyphen shows a blank line after the heading, otherwise a single line
    // break.
    EXPECT_EQ (makeReleaseNotesText ("New", { "1.0.3.0- first - second", "1.0.2.0Older" }),
               "New\r\n\r\nPrevious release notes:"
               "\r\n\r\n1.0.3.0\r\n\r\n- first \r\n- second"
               "\r\n\r\n1.0.2.0\r\nOlder");

    // An id shorter than seven characters pulls the text's first characters into the heading.
    EXPECT_EQ (makeReleaseNotesText ("", { "1.0Fixed it" }),
               "\r\n\r\nPrevious release notes:\r\n\r\n1.0Fixe\r\nd it");
}

TEST (UpdateOffer, DecidesAgainstTheRunningVersion)
{
    struct OfferCase
    {
        const char* available;
        const char* current;
        bool offered;
        const char* versionLines;
    };

    const OfferCase cases[] =
    {
        { "1.0.5.0",   "1.0.4.0",        true,  "Current version = 1.0.4.0\r\nAvailable version = 1.0.5.0" },
        { "1.1",       "1.0.4.0",        true,  "Current version = 1.0.4.0\r\nAvailable version = 1.1.0.0" },
        { "1.0.4.0",   "1.0.4.0",        false, "" },
        { "1.0.3.9",   "1.0.4.0",        false, "" },
        { "",          "1.0.4.0",        false, "" },
        { "1.0.4.0",   "1.0.4.0 beta 2", true,  "Current version = 1.0.4.0 beta\r\nAvailable version = 1.0.4.0" },
        { "1.0.3.0",   "1.0.4.0 beta 2", false, "" },
        { "1.0.4.0 beta", "1.0.4.0",     false, "" },    // the feed's version is never a beta
        { "1.0.10.0",  "1.1.0.0",        true,  "Current version = 1.1.0.0\r\nAvailable version = 1.0.10.0" },
        { "1.0.5.0.7", "1.0.4.0",        true,  "Current version = 1.0.4.0\r\nAvailable version = 1.0.5.0" },
    };

    for (const auto& c : cases)
    {
        UpdateFeed feed;
        feed.availableVersion = c.available;
        const auto offer = decideUpdateOffer (feed, c.current);

        EXPECT_EQ (offer.offered, c.offered) << c.available << " against " << c.current;

        if (c.offered)
        {
            // Only the version lines are checked here; the full layout is fixed by the next test.
            EXPECT_TRUE (offer.message.contains (c.versionLines)) << offer.message;
        }
    }
}

TEST (UpdateOffer, BuildsTheWholeMessage)
{
    UpdateFeed feed;
    feed.availableVersion = "1.0.5";
    feed.price = "25";
    feed.releaseNotes = "Fixes: - crash";
    feed.previousNotes.add ("1.0.3.0- old");

    const auto offer = decideUpdateOffer (feed, "1.0.4.0");

    ASSERT_TRUE (offer.offered);
    // The headline, version lines, price text and release notes are joined by blank lines, all
    // with CRLF, and 1.0.5 appears normalised to four parts.
    EXPECT_EQ (offer.message,
               "A new version is available!\r\n\r\n"
               "Current version = 1.0.4.0\r\n"
               "Available version = 1.0.5.0\r\n\r\n"
               "This is a paid update. The price for this update is 25 Euro ex. VAT.\r\n\r\n"
               "Release notes for this version:\r\n"
               "Fixes: \r\n- crash\r\n\r\nPrevious release notes:\r\n\r\n1.0.3.0\r\n\r\n- old\r\n");
}
