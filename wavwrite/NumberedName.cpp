/*
 * Builds sibling file names; for number 1 the underscore and number are left out, so the first
 * choice is unnumbered.
 */
#include "wavwrite/NumberedName.h"

using namespace juce;

File numberedNameBeside (const File& file, const String& suffix, const String& extension, int number)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + suffix
                                + (number > 1 ? "_" + String (number) : String()) + extension);
}
