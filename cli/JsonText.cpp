#include "cli/JsonText.h"

using namespace juce;

String toJsonString (const String& text)
{
    String result ("\"");

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        switch (c)
        {
            case '"':   result << "\\\""; break;
            case '\\':  result << "\\\\"; break;
            case '\n':  result << "\\n";  break;
            case '\r':  result << "\\r";  break;
            case '\t':  result << "\\t";  break;
            default:
                if (c < 0x20)
                    result << "\\u" << String::toHexString ((int) c).paddedLeft ('0', 4);
                else
                    result += c;
        }
    }

    return result + "\"";
}

String toJsonArray (const StringArray& texts)
{
    StringArray items;

    for (const auto& text : texts)
        items.add (toJsonString (text));

    // An empty list gives [].
    return "[" + items.joinIntoString (", ") + "]";
}
