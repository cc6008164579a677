#pragma once

#include <juce_core/juce_core.h>

#include <unordered_set>

/** Files found by hashing rather than by comparing each with every other, so that a release of
    thousands of rows is checked in time proportional to its rows. Two files are one exactly when
    File::operator== takes them for one: without regard to case where file names are (Windows).
*/
class FileSet
{
public:
    /** Adds the file; false when it was there already. */
    bool add (const juce::File& file)                   { return keys.insert (keyOf (file)).second; }

    bool contains (const juce::File& file) const        { return keys.count (keyOf (file)) > 0; }

    /** The text that two files share exactly when File::operator== takes them for one: the key of
        hashed maps of files.
    */
    static juce::String keyOf (const juce::File& file);

    /** The same for the file's name alone, compared as two names in one folder would be. */
    static juce::String nameKeyOf (const juce::File& file);

private:
    std::unordered_set<juce::String> keys;
};
