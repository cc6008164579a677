/*
 * Checks isSignedBy and decodeBase64Exactly against tables of cases, each run under SCOPED_TRACE
 * so that a failing row reports its own name or text. The first test signs one text with one
 * TestSigningKey, then changes the signature or the public key in one way per row, and expects
 * acceptance only for that intact signature by the matching key, even with white space around it.
 * The second test pairs base64 strings with a byte count and expects a value only when the text is
 * standard, padded base64 that decodes to exactly that many bytes.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/UpdateArchiveFixtures.h"
#include "update/UpdateSignature.h"

#include <gtest/gtest.h>

TEST (UpdateSignature, AcceptsOnlyTheMakersSignatureOfTheExactText)
{
    // The "by another key" row expects refusal, so the test relies on two separately made
    // instances holding different keys.
    const TestSigningKey maker, other;
    const juce::String text ("Corvana update\nversion 1.0.5.0\n");
    // Every refused row below differs from this signature, this text or maker's public key in
    // exactly one way.
    const auto good = maker.sign (textBlock (text));

    struct SignatureCase
    {
        const char* name;
        juce::String signature;
        juce::String key;
        bool accepted;
    };

    // "cut to whole bytes" re-encodes the first 48 characters of the base64 text, which is
    // well-formed base64 with the wrong content and length, and "padding inside" swaps characters
    // 40 and 41 for "==" in the middle of the string.
    const SignatureCase cases[] =
    {
        { "the maker's signature",           good,                                   maker.getPublicKey(), true },
        { "on a line of its own",            "\n  " + good + "\n",                   maker.getPublicKey(), true },
        { "missing",                         {},                                     maker.getPublicKey(), false },
        { "of another text",                 maker.sign (textBlock (text + " ")),    maker.getPublicKey(), false },
        { "by another key",                  other.sign (textBlock (text)),          maker.getPublicKey(), false },
        { "truncated",                       good.substring (0, 60),                 maker.getPublicKey(), false },
        { "cut to whole bytes",              juce::Base64::toBase64 (good.toRawUTF8(), 48), maker.getPublicKey(), false },
        { "too long",                        good + "AAAA",                          maker.getPublicKey(), false },
        { "not base64",                      good.replaceCharacter (good[5], '*'),   maker.getPublicKey(), false },
        { "padding inside",                  good.substring (0, 40) + "==" + good.substring (42), maker.getPublicKey(), false },
        { "no key",                          good,                                   {},                   false },
        { "key of 31 bytes",                 good,                                   juce::Base64::toBase64 ("0123456789012345678901234567890", 31), false },
        { "key not base64",                  good,                                   "not a key",          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // EXPECT rather than ASSERT lets every row run even after one fails.
        EXPECT_EQ (isSignedBy (text, c.signature, c.key), c.accepted);
    }
}

TEST (UpdateSignature, DecodesStandardBase64OfExactlyTheLength)
{
    struct DecodeCase
    {
        const char* text;
        size_t numBytes;
        const char* decoded;   // nullptr: refused
    };

    // Only canonical input is accepted: "YQ==" with 2 bytes fails the exact length, "YQ" lacks
    // padding, "YQ=" and "Y===" are padded wrongly, "YQ==YWJj" goes on after padding, and '-' and
    // '_' from the URL-safe alphabet are refused. An empty text with a count of 0 decodes to an
    // empty block.
    const DecodeCase cases[] =
    {
        { "YWJj", 3, "abc" },
        { "YWI=", 2, "ab" },
        { "YQ==", 1, "a" },
        { "YQ==", 2, nullptr },
        { "YQ", 1, nullptr },
        { "YQ=", 1, nullptr },
        { "Y===", 1, nullptr },
        { "YQ==YWJj", 4, nullptr },
        { "YW-j", 3, nullptr },
        { "YW_j", 3, nullptr },
        { "", 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto decoded = decodeBase64Exactly (c.text, c.numBytes);
        // ASSERT_EQ returns from the whole test on a mismatch, so rows after the first wrong
        // presence or absence go unchecked.
        ASSERT_EQ (decoded.has_value(), c.decoded != nullptr);

        if (decoded.has_value())
        {
            // Compared as text, so the expected decoding must be printable.
            EXPECT_EQ (decoded->toString(), c.decoded);
        }
    }
}
