#pragma once

#include <juce_core/juce_core.h>

/** The text as a JSON string literal, quotes included. Unlike JUCE's JSON::escapeString it
    never writes escapes that JSON does not have (such as \a), and leaves non-ASCII text as UTF-8.
*/
juce::String toJsonString (const juce::String& text);

/** The texts as a JSON array of strings. */
juce::String toJsonArray (const juce::StringArray& texts);
