#pragma once

#include <juce_core/juce_core.h>

/** The codes in text pasted from a spreadsheet's column: one per line (LF, CRLF or CR), of a line
    copied from several columns the first cell only, each trimmed. An empty cell stays in its place;
    the line break after the last cell does not make another one.
*/
juce::StringArray splitPastedCodes (const juce::String& text);
