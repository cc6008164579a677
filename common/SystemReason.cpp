/*
 * Strips surrounding white space, then trailing full stops and any white space left before them.
 */
#include "common/SystemReason.h"

juce::String systemReason (const juce::String& text)
{
    return text.trim().trimCharactersAtEnd (".").trimEnd();
}
