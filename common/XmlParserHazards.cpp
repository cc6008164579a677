#include "common/XmlParserHazards.h"

#include "common/Utf8Text.h"

#include <algorithm>
#include <string_view>

namespace
{
    // Position just past the first occurrence of the terminator at or after pos, or the end.
    size_t skipPast (std::string_view text, size_t pos, std::string_view terminator)
    {
        const auto found = text.find (terminator, pos);
        return found == std::string_view::npos ? text.size() : found + terminator.size();
    }

    // Position just past the '>' that closes a start tag, honouring quoted attribute values.
    size_t skipStartTag (std::string_view text, size_t pos, bool& selfClosing)
    {
        char quote = 0;

        for (; pos < text.size(); ++pos)
        {
            const auto c = text[pos];

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                selfClosing = pos > 0 && text[pos - 1] == '/';
                return pos + 1;
            }
        }

        selfClosing = true;
        return pos;
    }

    // True when the '&' at pos starts a predefined or a numeric character reference.
    bool isCharacterReference (std::string_view text, size_t pos)
    {
        const auto end = text.find (';', pos);

        if (end == std::string_view::npos)
            return false;

        const auto name = text.substr (pos + 1, end - pos - 1);

        for (const auto* known : { "amp", "lt", "gt", "quot", "apos" })
            if (name == known)
                return true;

        if (name.substr (0, 1) != "#")
            return false;

        const auto hex = name.substr (0, 2) == "#x";
        const auto digits = name.substr (hex ? 2 : 1);

        return ! digits.empty() && digits.size() <= 8
                && std::all_of (digits.begin(), digits.end(), [hex] (char c)
                                {
                                    return (c >= '0' && c <= '9')
                                        || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
                                });
    }
}

bool isXmlSafeToParse (const juce::String& xml, int maxDepth)
{
    const std::string_view text (xml.toRawUTF8(), xml.getNumBytesAsUTF8());

    // Only then is every '<', '?' and '&' that the parser decodes a byte that this scan sees.
    if (! isValidUtf8 (text.data(), text.size()))
        return false;

    // These are looked for in the raw text, so that no quoting can hide them from this scan:
    // a processing instruction anywhere after the first tag (the parser loops forever on some),
    // any markup declaration (DTD entities could expand into elements this scan cannot see),
    // and any entity reference beyond the predefined and numeric ones (the parser reads past
    // the end of some).
    for (auto pos = text.find ('&'); pos != std::string_view::npos; pos = text.find ('&', pos + 1))
        if (! isCharacterReference (text, pos))
            return false;

    for (auto pos = text.find ("<!"); pos != std::string_view::npos; pos = text.find ("<!", pos + 2))
        if (text.compare (pos, 4, "<!--") != 0 && text.compare (pos, 9, "<![CDATA[") != 0)
            return false;

    for (auto pos = text.find ('<'); pos != std::string_view::npos; pos = text.find ('<', pos + 1))
    {
        if (pos + 1 < text.size() && text[pos + 1] != '?' && text[pos + 1] != '!')
        {
            if (text.find ("<?", pos) != std::string_view::npos)
                return false;

            break;
        }
    }

    int depth = 0;
    size_t pos = 0;

    while ((pos = text.find ('<', pos)) != std::string_view::npos)
    {
        const auto rest = text.substr (pos + 1);

        if (rest.substr (0, 3) == "!--")
            pos = skipPast (text, pos + 4, "-->");
        else if (rest.substr (0, 8) == "![CDATA[")
            pos = skipPast (text, pos + 9, "]]>");
        else if (rest.substr (0, 1) == "?")
            pos = skipPast (text, pos + 2, "?>");
        else if (rest.substr (0, 1) == "/")
        {
            depth = std::max (0, depth - 1);
            pos = skipPast (text, pos + 2, ">");
        }
        else
        {
            bool selfClosing = false;
            pos = skipStartTag (text, pos + 1, selfClosing);

            if (! selfClosing && ++depth > maxDepth)
                return false;
        }
    }

    return true;
}
