/*
 * Tests freeFileNameBeside, which puts the suffix before the extension and then appends _2, _3 and
 * so on. It stops at the first name held neither on disk, by a file or folder, nor in the reserved
 * FileSet. One folder is shared by all cases, so each case deletes what it created.
 */
#include "release/FreeFileName.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (FreeFileName, NeitherAnExistingFileNorAReservedName)
{
    ScopedTempFolder folder;
    // The upper-case extension is kept as it is in every expected name.
    const auto file = folder.getChildFile ("Take.WAV");

    struct Case { const char* what; StringArray existing; StringArray reserved; const char* expected; };

    const Case cases[] =
    {
        { "free",                       {},                                   {},              "Take_temp.WAV" },
        { "a file has the name",        { "Take_temp.WAV" },                  {},              "Take_temp_2.WAV" },
        { "a folder has the name",      { "Take_temp.WAV/" },                 {},              "Take_temp_2.WAV" },
        { "another row will write it",  { "Take_temp.WAV" },                  { "Take_temp_2.WAV" }, "Take_temp_3.WAV" },
    };

    for (const auto& c : cases)
    {
        for (const auto& name : c.existing)
        {
            // A trailing slash marks a name to create as a folder rather than an empty file.
            if (name.endsWith ("/"))
                folder.getChildFile (name.dropLastCharacters (1)).createDirectory();
            else
                folder.getChildFile (name).create();
        }

        FileSet reserved;

        for (const auto& name : c.reserved)
            reserved.add (folder.getChildFile (name));

        EXPECT_EQ (freeFileNameBeside (file, "_temp", reserved), folder.getChildFile (c.expected)) << c.what;

        // Removed so that the next case starts from an empty folder.
        for (const auto& name : c.existing)
            folder.getChildFile (name.trimCharactersAtEnd ("/")).deleteRecursively();
    }
}
