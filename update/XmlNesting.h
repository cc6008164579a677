#pragma once

#include <juce_core/juce_core.h>

/** Deepest element nesting accepted in an update feed; real feeds use four levels. */
constexpr int maxFeedNesting = 64;

/** A quick scan of XML text: false when elements nest deeper than maxDepth. Comments, CDATA,
    processing instructions and quoted attribute values are skipped; malformed text is left
    for the parser to reject.
*/
bool isXmlNestingWithin (const juce::String& text, int maxDepth);
