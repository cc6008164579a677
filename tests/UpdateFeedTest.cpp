/*
 * Tests parseUpdateFeed and isXmlSafeToParse with tables of feed texts, each row checked under its
 * own SCOPED_TRACE. The feed cases fix how the parser picks the product whose id is pelm under an
 * updates root of any letter case. They also show that only the leading text of each child is
 * taken, that later products overwrite values while previous notes pile up, and that text which is
 * not such a feed gives no value. The hazard cases show which nesting depths, processing
 * instructions, declarations and entity references the scan accepts before any parse.
 */
#include "update/UpdateFeed.h"
#include "update/XmlParserHazards.h"

#include <gtest/gtest.h>

namespace
{
    // One row of expectations: found says whether parseUpdateFeed yields a value at all, and the
    // other fields are compared only when it does.
    struct FeedCase
    {
        const char* name;
        const char* xml;
        bool found;
        const char* version;
        const char* fileName;
        const char* price;
        const char* notes;
        juce::StringArray previous;
    };
}

TEST (UpdateFeed, ReadsThePelmProduct)
{
    // Only the root name is matched in any letter case; product and child element names and the id
    // value are not, so a Product or Version element is skipped and the feed is still found with
    // empty values. A later pelm product replaces values, but fileName stays A because the second
    // product has no filenamex64. An empty <version/> keeps the earlier value, while
    // <version><b>2</b></version> clears it to empty.
    const FeedCase cases[] =
    {
        { "plain", "<updates><product id=\"pelm\"><filenamex64>Setup</filenamex64><version>1.0.5.0</version>"
                   "<price>25</price><releasenotes>Fixes</releasenotes></product></updates>",
          true, "1.0.5.0", "Setup", "25", "Fixes", {} },
        { "root in capitals", "<UPDATES><product id=\"pelm\"><version>2</version></product></UPDATES>",
          true, "2", "", "", "", {} },
        { "root in mixed case", "<Updates><product id=\"pelm\"><version>2</version></product></Updates>",
          true, "2", "", "", "", {} },
        { "other root", "<update><product id=\"pelm\"><version>2</version></product></update>",
          false, "", "", "", "", {} },
        { "not XML", "Service unavailable", false, "", "", "", "", {} },
        { "HTML page", "<html><body>Not found</body></html>", false, "", "", "", "", {} },
        { "empty text", "", false, "", "", "", "", {} },
        { "id in capitals is another product", "<updates><product id=\"PELM\"><version>2</version></product></updates>",
          true, "", "", "", "", {} },
        { "product element names are case-sensitive",
          "<updates><Product id=\"pelm\"><version>2</version></Product>"
          "<product id=\"pelm\"><Version>3</Version></product></updates>",
          true, "", "", "", "", {} },
        { "other products and children skipped",
          "<updates><note/><product id=\"other\"><version>7</version></product>"
          "<product id=\"pelm\"><version>1.1</version><extra>x</extra></product></updates>",
          true, "1.1", "", "", "", {} },
        { "missing version", "<updates><product id=\"pelm\"><price>0</price></product></updates>",
          true, "", "", "0", "", {} },
        { "empty element leaves the value", "<updates><product id=\"pelm\"><version>1.1</version><version/></product></updates>",
          true, "1.1", "", "", "", {} },
        { "only the leading text counts",
          "<updates><product id=\"pelm\"><releasenotes>first<b>bold</b>after</releasenotes></product></updates>",
          true, "", "", "", "first", {} },
        { "a leading element gives empty text",
          "<updates><product id=\"pelm\"><version>1.1</version><version><b>2</b></version></product></updates>",
          true, "", "", "", "", {} },
        { "later pelm products win, earlier notes accumulate",
          "<updates><product id=\"pelm\"><filenamex64>A</filenamex64><version>1.0.5.0</version>"
          "<previous><releasenotes id=\"1.0.1.0\">one</releasenotes></previous></product>"
          "<product id=\"pelm\"><version>1.0.6.0</version>"
          "<previous><releasenotes id=\"1.0.2.0\">two</releasenotes><releasenotes id=\"1.0.3.0\"/>"
          "<other id=\"1.0.4.0\">x</other><releasenotes>no id</releasenotes></previous></product></updates>",
          true, "1.0.6.0", "A", "", "", { "1.0.1.0one", "1.0.2.0two", "no id" } },
        { "a CDATA section is a node of its own", "<updates><product id=\"pelm\"><releasenotes>a &amp; b<![CDATA[ <c>]]></releasenotes></product></updates>",
          true, "", "", "", "a & b", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto feed = parseUpdateFeed (c.xml);
        // ASSERT ends the whole test at the first row whose presence is wrong, so feed-> below is
        // never reached on an empty optional.
        ASSERT_EQ (feed.has_value(), c.found);

        // Rows that expect no feed have nothing further to compare.
        if (! c.found)
            continue;

        EXPECT_EQ (feed->availableVersion, c.version);
        EXPECT_EQ (feed->fileName, c.fileName);
        EXPECT_EQ (feed->price, c.price);
        EXPECT_EQ (feed->releaseNotes, c.notes);
        // Compared as a StringArray, so order counts: notes from earlier products come before
        // later ones.
        EXPECT_EQ (feed->previousNotes, c.previous);
    }
}

TEST (UpdateFeed, RefusesNestingThatWouldExhaustTheParser)
{
    // The updates root adds one level, so the total nesting is depth plus one.
    const auto nested = [] (int depth)
    {
        return "<updates>" + juce::String::repeatedString ("<a>", depth)
             + juce::String::repeatedString ("</a>", depth) + "</updates>";
    };

    // Depth maxFeedNesting - 2 gives a nesting of maxFeedNesting - 1, which must parse; depth
    // maxFeedNesting gives maxFeedNesting + 1, which must be refused.
    EXPECT_TRUE (parseUpdateFeed (nested (maxFeedNesting - 2)).has_value());
    EXPECT_FALSE (parseUpdateFeed (nested (maxFeedNesting)).has_value());
    EXPECT_FALSE (parseUpdateFeed (nested (1000000)).has_value());    // would overflow the stack if parsed
}

TEST (XmlParserHazards, NestingCountsOnlyRealElements)
{
    struct NestingCase
    {
        const char* xml;
        int deepest;
    };

    // Each row gives the exact deepest count, so the loop checks that the limit deepest admits the
    // text and deepest - 1 refuses it. A self-closing element adds no level, so <a><b/></a> stays
    // at 1. Tag-like text in comments, CDATA sections and quoted attribute values adds none
    // either. Stray end tags cannot push the count below zero, so the later <a><b> still reaches
    // 2, and unclosed elements count as open.
    const NestingCase cases[] =
    {
        { "<a><b/></a>", 1 },
        { "<a></a>", 1 },
        { "<a><b><c/></b></a>", 2 },
        { "<?xml version=\"1.0\"?><!-- <b> --><a><!-- <b><c> --></a>", 1 },
        { "<a><![CDATA[<b><c><d>]]></a>", 1 },
        { "<a x=\"1>2\" y='/>'><b/></a>", 1 },
        { "</a></a></a><a><b></b></a>", 2 },    // stray end tags never earn credit
        { "<a><b>", 2 },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (isXmlSafeToParse (c.xml, c.deepest)) << c.xml;
        EXPECT_FALSE (isXmlSafeToParse (c.xml, c.deepest - 1)) << c.xml;
    }
}

TEST (XmlParserHazards, ProcessingInstructionsOnlyBeforeTheRootAndNoDeclarations)
{
    // A declaration and another processing instruction before the root pass, as do a comment and a
    // CDATA section inside it.
    EXPECT_TRUE (isXmlSafeToParse ("<?xml version=\"1.0\"?>\n<?style x?><a><!-- c --><![CDATA[d]]></a>", 4));
    // The five predefined entities and well-formed decimal and hexadecimal character references,
    // including a five-digit hexadecimal one, are accepted.
    EXPECT_TRUE (isXmlSafeToParse ("<a x=\"&quot;&apos;\">&amp;&lt;&gt;&#233;&#xE9;&#x1F3B5;</a>", 4));

    // Each must be refused: a processing instruction anywhere after the root opens, even inside a
    // comment or attribute value; quoting that the scan and the parser read differently; DOCTYPE
    // and ELEMENT declarations; any other entity reference; malformed or unterminated references;
    // and the overlong byte sequence.
    const char* unsafe[] =
    {
        "<a><?b?>text</a>",
        "<a><b/><?b?></a>",
        "<a><!-- <?b?> --></a>",
        "<a x=\"<?\"/>",
        "<a x=\"1\" y=1\"><?b?>\"text</a>",   // the parser and a quote-aware scan disagree on this one
        "<!DOCTYPE a [<!ENTITY e \"<b><b></b></b>\">]><a>&e;</a>",
        "<a><!ELEMENT a ANY></a>",
        "<a>&<b;</a>",                          // the parser reads past the end of this one
        "<a>&e;</a>",
        "<a>&;</a>",
        "<a>\xc0\xbc?b?>text</a>",              // an overlong '<' that the parser decodes as one
        "<a>&amp</a>",
        "<a>&#;&#x;</a>",
        "<a>&#12a;</a>",
    };

    // The same limit of 4 as the accepted texts, so these refusals come from content and not from
    // depth.
    for (const auto* xml : unsafe)
        EXPECT_FALSE (isXmlSafeToParse (juce::String::fromUTF8 (xml), 4)) << xml;

    // The framework's parser never returns from this one.
    EXPECT_FALSE (parseUpdateFeed ("<updates><?x?>text<product id=\"pelm\"><version>9</version></product></updates>").has_value());
}

TEST (UpdateFeed, ReadsTheSignatureByTheRulesOfTheOtherValues)
{
    struct SignatureCase
    {
        const char* products;
        const char* signature;
    };

    // The signature follows the same rules as the other child values: absent gives empty, a later
    // pelm product overwrites, an empty <signature/> keeps the earlier value, and another product
    // or a capitalised Signature element is ignored.
    const SignatureCase cases[] =
    {
        { "<product id=\"pelm\"><version>2</version></product>", "" },
        { "<product id=\"pelm\"><signature>c2lnbmVk</signature></product>", "c2lnbmVk" },
        { "<product id=\"pelm\"><signature>Zmlyc3Q=</signature></product>"
          "<product id=\"pelm\"><signature>bGF0ZXI=</signature></product>", "bGF0ZXI=" },
        { "<product id=\"pelm\"><signature>Zmlyc3Q=</signature></product>"
          "<product id=\"pelm\"><signature/></product>", "Zmlyc3Q=" },
        { "<product id=\"other\"><signature>b3RoZXI=</signature></product>", "" },
        { "<product id=\"pelm\"><Signature>Y2FzZQ==</Signature></product>", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.products);
        // Every row is wrapped in a lowercase updates root, so the feed is always found and only
        // the signature varies.
        const auto feed = parseUpdateFeed (juce::String ("<updates>") + c.products + "</updates>");
        ASSERT_TRUE (feed.has_value());
        EXPECT_EQ (feed->signature, c.signature);
    }
}
