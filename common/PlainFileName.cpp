/*
 * Checks one part of a file name against the rules shared by both systems and, under Windows
 * rules, against the Windows ones too. It returns the first fault it finds as a phrase, or an
 * empty string when there is none.
 */
#include "common/PlainFileName.h"

#include "common/WindowsDeviceName.h"

using namespace juce;

namespace
{
    bool holdsControlCharacter (const String& name)
    {
        // Any character below 32 counts, tab and line breaks among them.
        for (auto c : name)
            if (c < 32)
                return true;

        return false;
    }

    String findWindowsFault (const String& name)
    {
        // Checked before the other characters, so that a drive or stream colon gets its own
        // message.
        if (name.containsChar (':'))
            return "holds \":\"";

        if (name.containsAnyOf ("<>\"|?*") || holdsControlCharacter (name))
            return "holds a character that Windows does not allow in a file name";

        if (const auto device = findWindowsDeviceName (name); device.isNotEmpty())
            return "is the Windows device " + device;

        if (name.endsWithChar ('.'))
            return "ends with \".\"";

        if (name.endsWithChar (' '))
            return "ends with a space";

        return {};
    }
}

String findPlainNameFault (const String& name, FileNameRules rules)
{
    const auto windows = rules == FileNameRules::windows;

    if (name.isEmpty())
        return "is empty";

    if (name == "." || name == "..")
        return "is \"" + name + "\", which names a folder";

    if (name.containsAnyOf (windows ? "/\\" : "/"))
        return "holds a folder separator";

    // Under posix rules the checks end here, so a trailing dot or space is allowed.
    return windows ? findWindowsFault (name) : String();
}
