#pragma once

#include <juce_core/juce_core.h>

/** Deepest element nesting accepted in an update feed; real feeds use four levels. */
constexpr int maxFeedNesting = 64;

/** A quick scan of XML text for what the framework's parser cannot take: false when elements
    nest deeper than maxDepth (its recursion would overflow the stack), or when a processing
    instruction stands inside an element (it would loop forever on the text after it).
    Comments, CDATA and quoted attribute values are skipped; malformed text is left for the
    parser to reject.
*/
bool isXmlSafeToParse (const juce::String& text, int maxDepth);
