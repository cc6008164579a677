#include "common/ResolvedPath.h"

using namespace juce;

namespace
{
   #if JUCE_WINDOWS
    const String separators { "\\/" };
   #else
    const String separators { "/" };
   #endif

    /** A path as its root, ending in a separator ("/", "C:\\", "\\\\server\\share\\"; "\\" for the root
        of the current drive; empty for a relative path), and the parts below it.
    */
    struct PathParts
    {
        String root;
        StringArray parts;
    };

    PathParts splitPath (const String& path)
    {
        auto parts = StringArray::fromTokens (path, separators, {});
        parts.removeEmptyStrings();

       #if JUCE_WINDOWS
        if (path.startsWith ("\\\\") || path.startsWith ("//"))
        {
            const auto root = "\\\\" + parts[0] + "\\" + parts[1] + "\\";
            parts.removeRange (0, 2);
            return { root, parts };
        }

        if (path.length() >= 2 && path[1] == ':')
        {
            // "C:x" is relative to the current folder of drive C; the root of C is as near as we go.
            parts.set (0, parts[0].substring (2));
            parts.removeEmptyStrings();
            return { path.substring (0, 2) + "\\", parts };
        }
       #endif

        const auto absolute = path.isNotEmpty() && separators.containsChar (path[0]);
        return { absolute ? String (File::getSeparatorString()) : String(), parts };
    }
}

File resolvePath (const File& folder, const String& path)
{
    auto target = splitPath (path);
    const auto base = splitPath (folder.getFullPathName());

    if (target.root.isEmpty())
    {
        auto parts = base.parts;
        parts.addArray (target.parts);
        target = { base.root, parts };
    }
    else if (target.root == File::getSeparatorString())
    {
        // On Windows a path that starts with one separator lies on the folder's drive.
        target.root = base.root;
    }

    StringArray resolved;

    for (const auto& part : target.parts)
    {
        if (part == "..")
            resolved.remove (resolved.size() - 1);   // nothing above the root
        else if (part != ".")
            resolved.add (part);
    }

    // The path starts at a root, so the constructor expands no "~" and finds no "." or ".." to drop.
    return File (target.root + resolved.joinIntoString (File::getSeparatorString()));
}
