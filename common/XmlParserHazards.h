#pragma once

#include <juce_core/juce_core.h>

/** Deepest element nesting accepted in an update feed; real feeds use four levels. */
constexpr int maxFeedNesting = 64;

/** A quick scan of XML text for what the framework's parser cannot take: false when elements
    nest deeper than maxDepth (its recursion would overflow the stack), when a processing
    instruction follows the first tag (it loops forever on some), when the text declares
    anything (a DTD), when it refers to an entity other than the predefined and numeric ones,
    or when it is not strict UTF-8. Comments, CDATA and quoted attribute values are skipped when
    counting; malformed text is left for the parser to reject.
*/
bool isXmlSafeToParse (const juce::String& text, int maxDepth);
