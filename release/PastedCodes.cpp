/*
 * Splits text pasted from a spreadsheet into one trimmed code per line, keeping only each line's
 * first tab-separated cell and dropping trailing blank lines.
 */
#include "release/PastedCodes.h"

using namespace juce;

StringArray splitPastedCodes (const String& text)
{
    StringArray lines;
    lines.addLines (text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));

    while (! lines.isEmpty() && lines[lines.size() - 1].trim().isEmpty())
        lines.remove (lines.size() - 1);

    StringArray codes;

    for (const auto& line : lines)
        codes.add (line.upToFirstOccurrenceOf ("\t", false, false).trim());

    return codes;
}
