/*
 * Checks isXmlSafeToParse, which accepts XML only if its element nesting stays within the given
 * depth and it holds none of the constructs listed as unsafe.
 */
#include "common/XmlParserHazards.h"

#include <gtest/gtest.h>

TEST (XmlParserHazards, NestingCountsOnlyRealElements)
{
    struct NestingCase
    {
        const char* xml;
        int deepest;
    };

    // Self-closing elements, comments, CDATA and quoted attribute text add no level, stray end
    // tags don't lower it, and unclosed elements still count.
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
        // Each case must pass at exactly its depth and fail one below it, so the limit is
        // inclusive.
        EXPECT_TRUE (isXmlSafeToParse (c.xml, c.deepest)) << c.xml;
        EXPECT_FALSE (isXmlSafeToParse (c.xml, c.deepest - 1)) << c.xml;
    }
}

TEST (XmlParserHazards, ProcessingInstructionsOnlyBeforeTheRootAndNoDeclarations)
{
    EXPECT_TRUE (isXmlSafeToParse ("<?xml version=\"1.0\"?>\n<?style x?><a><!-- c --><![CDATA[d]]></a>", 4));
    EXPECT_TRUE (isXmlSafeToParse ("<a x=\"&quot;&apos;\">&amp;&lt;&gt;&#233;&#xE9;&#x1F3B5;</a>", 4));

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

    // A limit of 4 is above every unsafe string's depth, so only the hazard itself can cause the
    // refusal.
    for (const auto* xml : unsafe)
        EXPECT_FALSE (isXmlSafeToParse (juce::String::fromUTF8 (xml), 4)) << xml;
}
