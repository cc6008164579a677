/*
 * Tests ExclusiveFile::create, which reports one of three outcomes. It gives created for a new
 * empty file and nameTaken for a name already held, including by a symbolic link that is dangling
 * or points to a file. Any other error gives failed, with the system's reason text. Each refusal
 * is checked to leave the folder snapshot and the name's link state unchanged.
 */
#include "tests/support/TestSupport.h"
#include "wavwrite/ExclusiveFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace juce;

TEST (ExclusiveFile, CreatesAnEmptyFileWithTheUsualPermissions)
{
    ScopedTempFolder folder;
    const auto file = folder.getChildFile ("new.wav");
    // The umask is pinned to 022 so the expected mode is 0644, that is 0666 with group and other
    // write cleared. The old mask is restored straight after the call.
    const auto mask = ::umask (022);

    const auto creation = ExclusiveFile::create (file);

    ::umask (mask);
    EXPECT_EQ (creation.outcome, ExclusiveFile::Outcome::created) << creation.reason;
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    struct stat info {};
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
    // Only the permission bits are compared; masking with 0777 drops the file-type bits of
    // st_mode.
    EXPECT_EQ (info.st_mode & 0777, 0644u);
}

TEST (ExclusiveFile, RefusesEveryNameThatIsTaken)
{
    struct Case { const char* what; std::function<void (const File& name, const File& folder)> occupy; };

    const Case cases[] =
    {
        { "a file",          [] (const File& name, const File&) { name.replaceWithText ("the user's"); } },
        { "an empty file",   [] (const File& name, const File&) { name.create(); } },
        { "a folder",        [] (const File& name, const File&) { name.getChildFile ("inside").create(); } },
        // O_EXCL does not follow a link: a dangling one would otherwise create its target.
        { "a dangling link", [] (const File& name, const File& f) { f.getChildFile ("target.wav").createSymbolicLink (name, false); } },
        { "a link to a file", [] (const File& name, const File& f)
                              {
                                  f.getChildFile ("target.wav").replaceWithText ("linked");
                                  f.getChildFile ("target.wav").createSymbolicLink (name, false);
                              } },
    };

    for (const auto& c : cases)
    {
        ScopedTempFolder folder;
        const auto name = folder.getChildFile ("taken.wav");
        c.occupy (name, folder.get());
        const auto before = folderContents (folder.get());
        // Recorded before the call, so a link that create replaced or removed shows up as a
        // change.
        const auto wasLink = name.isSymbolicLink();

        const auto creation = ExclusiveFile::create (name);

        EXPECT_EQ (creation.outcome, ExclusiveFile::Outcome::nameTaken) << c.what;
        EXPECT_EQ (folderContents (folder.get()), before) << c.what;
        EXPECT_EQ (name.isSymbolicLink(), wasLink) << c.what;
    }
}

TEST (ExclusiveFile, OtherFailuresGiveTheSystemsReason)
{
    ScopedTempFolder folder;
    const auto file = folder.getChildFile ("no such folder").getChildFile ("new.wav");

    const auto creation = ExclusiveFile::create (file);

    EXPECT_EQ (creation.outcome, ExclusiveFile::Outcome::failed);
    // The reason is the system's text for a missing path component. The missing parent must not be
    // created as a side effect.
    EXPECT_EQ (creation.reason, "No such file or directory");
    EXPECT_FALSE (file.getParentDirectory().exists());
}
