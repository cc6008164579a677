/*
 * Checks that resolvePath joins a path onto a folder one name at a time: "." and empty names drop
 * out, ".." climbs one folder and stops at the root, and a leading "/" starts again from the root.
 * A tilde, alone or before a name, is an ordinary name and never a home folder. A backslash stays
 * inside a name.
 */
#include "common/ResolvedPath.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (ResolvedPath, NamesAreJoinedPartByPartAndNoTildeIsAHomeFolder)
{
    // Folders are separated by "/" here, as on Linux; HOME is a temporary folder of the test run.
    const File folder ("/deliveries/album");
    struct Case { const char* path; const char* file; };

    const Case cases[] =
    {
        { "a.wav",                   "/deliveries/album/a.wav" },
        { "sub/x.wav",               "/deliveries/album/sub/x.wav" },
        { "~t1.wav",                 "/deliveries/album/~t1.wav" },
        { "sub/~t1.wav",             "/deliveries/album/sub/~t1.wav" },
        { "~/.ssh/authorized_keys",  "/deliveries/album/~/.ssh/authorized_keys" },
        { "~root/x.wav",             "/deliveries/album/~root/x.wav" },
        { "~",                       "/deliveries/album/~" },
        { "./a//b/./c.wav",          "/deliveries/album/a/b/c.wav" },
        { "sub/",                    "/deliveries/album/sub" },
        { "../x.wav",                "/deliveries/x.wav" },
        { "sub/../../masters/x.wav", "/deliveries/masters/x.wav" },
        { "../../../../../x.wav",    "/x.wav" },
        { "/masters/x.wav",          "/masters/x.wav" },
        { "/../x.wav",               "/x.wav" },
        { "/masters/./a/../x.wav",   "/masters/x.wav" },
        { "a\\b.wav",                "/deliveries/album/a\\b.wav" },
        { ".",                       "/deliveries/album" },
        { "",                        "/deliveries/album" },
        { "..",                      "/deliveries" },
        { "...",                     "/deliveries/album/..." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (resolvePath (folder, c.path).getFullPathName(), c.file) << c.path;

    // At the root, "~" still becomes a child named "~", and ".." cannot climb above "/".
    EXPECT_EQ (resolvePath (File ("/"), "~/x.wav").getFullPathName(), "/~/x.wav");
    EXPECT_EQ (resolvePath (File ("/"), "..").getFullPathName(), "/");
}
