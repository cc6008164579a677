/*
 * Turns the update feed's XML text into an UpdateFeed. The text must first pass the nesting check
 * and then parse, and the root must be named "updates" in any letter case. Every "product" child
 * whose id attribute is exactly "pelm" is read in document order. A later one therefore overwrites
 * the fields an earlier one set, while its earlier-version notes are appended to the same list.
 */
#include "update/UpdateFeed.h"

#include "update/XmlParserHazards.h"

using namespace juce;

namespace
{
    // Only the element's leading text counts; an element without any child leaves the value as it was.
    void readText (const XmlElement& element, String& value)
    {
        // A first child that is an element rather than text clears the value, so markup inside a
        // field never passes as its text.
        if (const auto* first = element.getFirstChildElement())
            value = first->isTextElement() ? first->getText() : String();
    }

    // Element names are case-sensitive here (the framework's hasTagName is not).
    bool isNamed (const XmlElement& element, const char* name)
    {
        return element.getTagName() == name;
    }

    void readProduct (const XmlElement& product, UpdateFeed& feed)
    {
        for (const auto* child : product.getChildIterator())
        {
            if (isNamed (*child, "filenamex64"))       readText (*child, feed.fileName);
            else if (isNamed (*child, "version"))      readText (*child, feed.availableVersion);
            else if (isNamed (*child, "price"))        readText (*child, feed.price);
            else if (isNamed (*child, "releasenotes")) readText (*child, feed.releaseNotes);
            else if (isNamed (*child, "signature"))    readText (*child, feed.signature);
            else if (isNamed (*child, "previous"))
            {
                for (const auto* notes : child->getChildIterator())
                {
                    // Entries without any child are skipped, so an empty releasenotes element adds
                    // no line to previousNotes.
                    if (! isNamed (*notes, "releasenotes") || notes->getFirstChildElement() == nullptr)
                        continue;

                    String text;
                    readText (*notes, text);
                    // The id and the notes are joined with no separator; makeReleaseNotesText
                    // later splits the entry at a fixed length of characters.
                    feed.previousNotes.add (notes->getStringAttribute ("id") + text);
                }
            }
        }
    }

    std::optional<UpdateFeed> readUpdateFeed (const XmlElement& root)
    {
        if (! root.getTagName().equalsIgnoreCase ("updates"))
            return std::nullopt;

        UpdateFeed feed;

        for (const auto* product : root.getChildIterator())
            if (isNamed (*product, "product") && product->getStringAttribute ("id") == "pelm")
                readProduct (*product, feed);

        // A root without any matching product still gives a feed, with every field empty.
        return feed;
    }
}

std::optional<UpdateFeed> parseUpdateFeed (const String& text)
{
    // The check runs before parseXML, and a refusal gives nothing, just as text that does not
    // parse does.
    if (! isXmlSafeToParse (text, maxFeedNesting))
        return std::nullopt;

    if (const auto root = parseXML (text))
        return readUpdateFeed (*root);

    return std::nullopt;
}
