/*
 * Checks createTemporaryFileBeside, which picks a free name beside the destination and creates an
 * empty file there. The name is the destination's stem plus _temp with a lower-case .wav
 * extension. When something already holds that name, or the caller's predicate reserves it,
 * numbered names _2, _3 and on are tried. The tests compare the folder's contents before and after
 * to show nothing else changed, and a failure reports the name tried and the system's reason.
 */
#include "tests/support/TestSupport.h"
#include "wavwrite/TemporaryFileCreation.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (TemporaryFileCreation, SitsBesideTheDestinationWithTheTempSuffix)
{
    ScopedTempFolder folder;

    struct Case { const char* destination; const char* temporary; };

    // Only the last extension is replaced, whatever its case, and a name without one gains .wav.
    const Case cases[] =
    {
        { "Take 1.wav", "Take 1_temp.wav" },
        { "Take.WAV",   "Take_temp.wav" },
        { "a.b.WAV",    "a.b_temp.wav" },
        { "noextension", "noextension_temp.wav" },
        { "opened.wav", "opened_temp.wav" },
    };

    for (const auto& c : cases)
    {
        // nullptr passes no reserved-name predicate, so only what is on disk can take a name.
        const auto creation = createTemporaryFileBeside (folder.getChildFile (c.destination), nullptr);

        EXPECT_TRUE (creation.created) << c.destination << ": " << creation.reason;
        EXPECT_EQ (creation.file, folder.getChildFile (c.temporary)) << c.destination;
        EXPECT_TRUE (creation.file.existsAsFile()) << c.destination;
        // The file is made, not just named, and it is left empty.
        EXPECT_EQ (creation.file.getSize(), 0) << c.destination;
    }
}

TEST (TemporaryFileCreation, WhateverHasTheNameStaysAsItWas)
{
    // The opened file, a leftover of the user's, a folder, links: each is passed over untouched.
    struct Case
    {
        const char* what;
        std::function<void (const File& folder)> occupy;
        StringArray reserved;
        const char* expected;
    };

    const auto fileWithText = [] (const char* name, const char* text)
    {
        // The returned lambda copies the name and text pointers, which point at string literals,
        // so it stays valid after this helper returns.
        return [=] (const File& folder) { folder.getChildFile (name).replaceWithText (text); };
    };

    const auto link = [] (const char* name, const char* target)
    {
        // createSymbolicLink is called on the target and given the link's path. The target need
        // not exist, which is how the dangling link is made.
        return [=] (const File& folder) { folder.getChildFile (target).createSymbolicLink (folder.getChildFile (name), false); };
    };

    const Case cases[] =
    {
        { "the opened file",     fileWithText ("X_temp.wav", "the opened file"),           {}, "X_temp_2.wav" },
        { "a file of the user's", fileWithText ("X_temp.wav", "left over, or the user's"), {}, "X_temp_2.wav" },
        { "a folder",            [] (const File& f) { f.getChildFile ("X_temp.wav").getChildFile ("inside").create(); }, {}, "X_temp_2.wav" },
        { "a link to nowhere",   link ("X_temp.wav", "missing.wav"),                        {}, "X_temp_2.wav" },
        { "a link to a file",    [&] (const File& f) { fileWithText ("target.wav", "linked") (f); link ("X_temp.wav", "target.wav") (f); },
                                 {}, "X_temp_2.wav" },
        { "two files",           [&] (const File& f) { fileWithText ("X_temp.wav", "one") (f); fileWithText ("X_temp_2.wav", "two") (f); },
                                 {}, "X_temp_3.wav" },
        { "a reserved name",     fileWithText ("X_temp.wav", "the user's"), { "X_temp_2.wav" }, "X_temp_3.wav" },
    };

    for (const auto& c : cases)
    {
        ScopedTempFolder folder;
        // Each case gets a fresh folder, so the occupants of one case never meet another.
        c.occupy (folder.get());
        const auto before = folderContents (folder.get());
        Array<File> reserved;

        for (const auto& name : c.reserved)
            reserved.add (folder.getChildFile (name));

        // The predicate makes a name taken even when nothing is on disk under it. In the last case
        // X_temp.wav is occupied and X_temp_2.wav reserved, so X_temp_3.wav is chosen.
        const auto creation = createTemporaryFileBeside (folder.getChildFile ("X.wav"),
                                                         [&] (const File& name) { return reserved.contains (name); });

        ASSERT_TRUE (creation.created) << c.what << ": " << creation.reason;
        EXPECT_EQ (creation.file, folder.getChildFile (c.expected)) << c.what;
        // Opening a file through the dangling link would have created its target.
        EXPECT_FALSE (folder.getChildFile ("missing.wav").exists()) << c.what;

        auto expected = before;
        // The only change allowed is the new file, with empty contents.
        expected[c.expected] = {};
        EXPECT_EQ (folderContents (folder.get()), expected) << c.what;
    }
}

TEST (TemporaryFileCreation, AFailureNamesTheFileAndTheReason)
{
    ScopedTempFolder folder;
    const auto destination = folder.getChildFile ("missing folder").getChildFile ("X.wav");

    const auto creation = createTemporaryFileBeside (destination, nullptr);

    EXPECT_FALSE (creation.created);
    EXPECT_EQ (creation.file, destination.getSiblingFile ("X_temp.wav"));
    // The reason is the system's text for a missing path.
    EXPECT_EQ (creation.reason, "No such file or directory");
    // The missing parent folder is not created to make room.
    EXPECT_FALSE (destination.getParentDirectory().exists());
}
