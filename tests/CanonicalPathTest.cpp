/*
 * Checks liesInsideFolder, findCanonicalFile and findExistingCanonicalFile against a temporary
 * tree whose symbolic links lead into, out of and onto an album folder. Containment is judged on
 * resolved paths. A link inside the folder that resolves elsewhere counts as outside, and a path
 * reached through a link to the folder counts as inside. A path that is not on disk is placed by
 * resolving the part of it that can be resolved.
 */
#include "common/CanonicalPath.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (CanonicalPath, AFileLiesInsideAFolderWithItsLinksFollowed)
{
    ScopedTempFolder root;
    const auto folder = root.getChildFile ("album");
    const auto elsewhere = root.getChildFile ("elsewhere");
    folder.getChildFile ("sub").createDirectory();
    elsewhere.createDirectory();
    folder.getChildFile ("in.wav").replaceWithText ("in");
    elsewhere.getChildFile ("out.wav").replaceWithText ("out");

    // createSymbolicLink is called on the target with the link's path, so this makes
    // folder/leads-out.wav point to elsewhere/out.wav; false means an existing link is not
    // overwritten.
    ASSERT_TRUE (elsewhere.getChildFile ("out.wav").createSymbolicLink (folder.getChildFile ("leads-out.wav"), false));
    ASSERT_TRUE (elsewhere.createSymbolicLink (folder.getChildFile ("linked"), false));
    ASSERT_TRUE (folder.getChildFile ("in.wav").createSymbolicLink (folder.getChildFile ("sub/leads-in.wav"), false));
    // album-link points at the folder itself and is used below as both the file side and the
    // folder side.
    ASSERT_TRUE (folder.createSymbolicLink (root.getChildFile ("album-link"), false));

    // inside is the expected result of liesInsideFolder (file, within), and what is printed when a
    // case fails.
    struct Case { const char* what; File file; File within; bool inside; };

    // The folder does not count as inside itself, and folders that do not exist are still compared
    // by path, as the two /nonexistent cases show.
    const Case cases[] =
    {
        { "a file of the folder",                     folder.getChildFile ("in.wav"),             folder, true },
        { "a file yet to be written in a subfolder",  folder.getChildFile ("sub/new.wav"),        folder, true },
        { "a link inside that leads inside",          folder.getChildFile ("sub/leads-in.wav"),   folder, true },
        { "a file beside the folder",                 root.getChildFile ("x.wav"),                folder, false },
        { "the folder itself",                        folder,                                     folder, false },
        { "a link inside that leads out",             folder.getChildFile ("leads-out.wav"),      folder, false },
        { "a file in a linked folder that leads out", folder.getChildFile ("linked/out.wav"),     folder, false },
        { "a missing file in a linked folder",        folder.getChildFile ("linked/new.wav"),     folder, false },
        { "a file of a folder reached by a link",     root.getChildFile ("album-link/in.wav"),    folder, true },
        { "a file of a folder given by its link",     folder.getChildFile ("in.wav"),             root.getChildFile ("album-link"), true },
        { "a folder that does not exist",             File ("/nonexistent/album/x.wav"),          File ("/nonexistent/album"), true },
        { "beside a folder that does not exist",      File ("/nonexistent/x.wav"),                File ("/nonexistent/album"), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (liesInsideFolder (c.file, c.within), c.inside) << c.what;

    EXPECT_EQ (findCanonicalFile (folder.getChildFile ("leads-out.wav")), findCanonicalFile (elsewhere.getChildFile ("out.wav")));
    // A missing file under a link resolves through the link and keeps its own name at the end,
    // which is why linked/new.wav counts as outside.
    EXPECT_EQ (findCanonicalFile (folder.getChildFile ("linked/new.wav")), findCanonicalFile (elsewhere).getChildFile ("new.wav"));
    // Unlike findCanonicalFile, this variant gives no value for a path that is not on disk.
    EXPECT_FALSE (findExistingCanonicalFile (folder.getChildFile ("missing.wav")).has_value());
}
