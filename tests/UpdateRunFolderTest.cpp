/*
 * Tests UpdateRunFolder: a private per-run folder removed when the object goes, keep() which
 * leaves it for its installer, removeStale which clears this user's own update folders older than
 * a day, and makeUserParent and getUserParent which find or create the parent in the user's cache.
 * The fstatat defined here wraps the C library's, so a case can run a swap right after the cleanup
 * has examined an entry, as another user replacing it between check and removal would. Every case
 * also checks that the victim folder beside the parent, and the file in it, survives.
 */
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TestSupport.h"
#include "update/UpdateRunFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Runs once, right after the next fstatat of an entry of this name has looked at it: another
        user's swap between the cleanup's check of an entry and its removal.
    */
    struct SwapAfterCheck
    {
        // The bare entry name the next fstatat must be given to fire the swap.
        std::string name;
        // Runs at most once, since fstatat clears it before calling it.
        std::function<void()> swap;
    };

    // Shared by the fstatat wrapper and the cleanup cases; each case resets it after removeStale
    // so a swap that never fired cannot carry into the next case.
    SwapAfterCheck swapAfterCheck;

    // Somebody else: the traditional "nobody".
    constexpr uid_t otherUser = 65534;

    // Reads the permission bits of the entry itself, not of a link's target, and gives 0 when it
    // cannot be read, so a missing folder never matches 0700.
    mode_t getMode (const juce::File& file)
    {
        struct stat info {};
        return lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // lstat reports a link itself, so a link left where a folder was still counts as present.
    bool existsAsEntry (const juce::File& file)
    {
        struct stat info {};
        return lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
    }

    // chmod sets the exact mode whatever createDirectory and the umask gave. ASSERT here leaves
    // only this helper, so the calling test goes on after a failure.
    void makeFolder (const juce::File& folder, mode_t mode)
    {
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), mode), 0);
    }

    // 25 hours back puts the entry just past the one-day age the cleanup keeps.
    void makeStale (const juce::File& file, juce::Time now)
    {
        ASSERT_TRUE (file.setLastModificationTime (now - juce::RelativeTime::hours (25)));
    }

    /** A parent of update folders and, beside it, a folder of somebody's that nothing may touch. */
    struct CleanupFixture
    {
        // Both folders are private, so the parent passes the ownership checks and the victim looks
        // like a folder the cleanup could remove if it followed a link into it.
        CleanupFixture()
        {
            makeFolder (parent, 0700);
            makeFolder (victim, 0700);
            victimFile.create();
        }

        // Members are initialised in declaration order, so temp exists before parent, victim and
        // victimFile are named from it, and the constructor body runs after all of them.
        ScopedTempFolder temp;
        const juce::File parent = temp.getChildFile ("updates");
        const juce::File victim = temp.getChildFile ("victim");
        const juce::File victimFile = victim.getChildFile ("precious.txt");
        // One fixed moment shared by makeStale and removeStale, so ages are measured against the
        // same time.
        const juce::Time now = juce::Time::getCurrentTime();
    };
}

// Every fstatat of the test program comes here, and goes on to the C library's.
extern "C" int fstatat (int folder, const char* name, struct stat* info, int flags) noexcept
{
    using Fstatat = int (*) (int, const char*, struct stat*, int);
    // Looked up once; RTLD_NEXT finds the definition this one hides, so the real check still
    // happens.
    static const auto next = reinterpret_cast<Fstatat> (dlsym (RTLD_NEXT, "fstatat"));

    // The real call comes first, so the swap runs after the entry has been examined and before
    // whatever the cleanup does next.
    const auto result = next (folder, name, info, flags);

    // name is the bare name fstatat was given relative to folder. exchange clears swap before
    // calling it, so any fstatat the swap itself triggers cannot fire it again.
    if (swapAfterCheck.swap != nullptr && swapAfterCheck.name == name)
        std::exchange (swapAfterCheck.swap, nullptr)();

    return result;
}

TEST (UpdateRunFolder, IsPrivateFreshAndGoneAfterwards)
{
    ScopedTempFolder temp;
    const auto victim = temp.getChildFile ("victim");
    ASSERT_TRUE (victim.getChildFile ("precious.txt").create().wasOk());
    juce::File first;

    {
        // Two folders in one parent must differ, so a name is never shared between concurrent
        // runs.
        const UpdateRunFolder run (temp.get());
        const UpdateRunFolder other (temp.get());
        first = run.get();

        ASSERT_TRUE (first.isDirectory());
        EXPECT_EQ (first.getParentDirectory(), temp.get());
        EXPECT_NE (first, other.get());
        // 0700 lets only the owner read, write or enter the folder.
        EXPECT_EQ (getMode (first), 0700u);

        first.getChildFile ("unpacked/readme.txt").create();
        // A link to a folder outside: removing the run folder must delete the link, not what it
        // points to.
        ASSERT_TRUE (victim.createSymbolicLink (first.getChildFile ("unpacked/link"), true));
    }

    EXPECT_FALSE (existsAsEntry (first));
    // Only victim remains in temp, so neither run left anything behind.
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (victim.getChildFile ("precious.txt").existsAsFile());
}

TEST (UpdateRunFolder, IsEmptyWhenItCannotBeCreated)
{
    ScopedTempFolder temp;

    // A missing parent and a default File both give an empty File instead of creating anything.
    for (const auto& parent : { temp.getChildFile ("missing"), juce::File() })
    {
        SCOPED_TRACE (parent.getFullPathName());
        const UpdateRunFolder run (parent);
        EXPECT_EQ (run.get(), juce::File());
    }
}

TEST (UpdateRunFolder, StaysForItsInstallerUntilADayHasPassed)
{
    CleanupFixture fixture;
    juce::File kept;

    {
        UpdateRunFolder run (fixture.parent);
        kept = run.get();
        kept.getChildFile ("Setup").create();
        // keep() stops the destructor from removing the folder, leaving it to removeStale.
        run.keep();
    }

    ASSERT_TRUE (kept.getChildFile ("Setup").existsAsFile());

    // The folder was just made, so at now it is not yet stale.
    UpdateRunFolder::removeStale (fixture.parent, fixture.now);
    EXPECT_TRUE (kept.getChildFile ("Setup").existsAsFile());

    // 25 hours on it is past a day old and goes, with its contents.
    UpdateRunFolder::removeStale (fixture.parent, fixture.now + juce::RelativeTime::hours (25));
    EXPECT_FALSE (existsAsEntry (kept));
}

TEST (UpdateRunFolder, CleanupRemovesOnlyTheUsersOwnStaleFolders)
{
    // arrange builds whatever sits at entry; removed tells whether removeStale must take it away.
    struct CleanupCase
    {
        const char* name;
        std::function<void (const CleanupFixture&, const juce::File& entry)> arrange;
        bool removed;
    };

    // Only a real private folder of this user, past a day old, is removed, and links inside it are
    // removed rather than followed; a folder open to others, a link, a plain file, a fresh folder
    // or a swapped entry stays.
    std::vector<CleanupCase> cases
    {
        { "stale, private, with nested files and a nested link", [] (const CleanupFixture& f, const juce::File& entry)
          {
              makeFolder (entry, 0700);
              entry.getChildFile ("unpacked/deeper/readme.txt").create();
              ASSERT_TRUE (f.victim.createSymbolicLink (entry.getChildFile ("unpacked/deeper/link"), true));
              ASSERT_TRUE (f.victimFile.createSymbolicLink (entry.getChildFile ("file-link"), true));
              // Made stale last, since creating entries inside the folder updates its modification
              // time.
              makeStale (entry, f.now);
          }, true },
        { "fresh", [] (const CleanupFixture&, const juce::File& entry)    { makeFolder (entry, 0700); }, false },
        { "stale, but readable by others", [] (const CleanupFixture& f, const juce::File& entry)
          {
              makeFolder (entry, 0755);
              entry.getChildFile ("file").create();
              makeStale (entry, f.now);
          }, false },
        { "a link to a stale private folder", [] (const CleanupFixture& f, const juce::File& entry)
          {
              // The victim is made stale and private too, so only the link itself keeps it from
              // removal.
              makeStale (f.victim, f.now);
              ASSERT_TRUE (f.victim.createSymbolicLink (entry, true));
          }, false },
        { "a stale file", [] (const CleanupFixture& f, const juce::File& entry)
          {
              entry.create();
              makeStale (entry, f.now);
          }, false },
        // Between the check and the removal, another user renames the folder away and puts a link
        // to a folder of theirs, or the folder itself, in its place.
        { "swapped for a link once checked", [] (const CleanupFixture& f, const juce::File& entry)
          {
              makeFolder (entry, 0700);
              makeStale (entry, f.now);
              // f is captured by reference and entry by copy; f outlives the swap because
              // swapAfterCheck is reset before the fixture goes.
              swapAfterCheck = { entry.getFileName().toStdString(), [&f, entry]
              {
                  // The checked folder moves aside within parent, and a link to the victim takes
                  // its place.
                  entry.moveFileTo (f.parent.getChildFile ("moved-away"));
                  f.victim.createSymbolicLink (entry, true);
              } };
          }, false },
        { "swapped for another folder once checked", [] (const CleanupFixture& f, const juce::File& entry)
          {
              makeFolder (entry, 0700);
              makeStale (entry, f.now);
              // The victim is stale and private, so once it is moved into entry's place only the
              // earlier check can set it apart from an update folder.
              makeStale (f.victim, f.now);
              swapAfterCheck = { entry.getFileName().toStdString(), [&f, entry]
              {
                  entry.moveFileTo (f.parent.getChildFile ("moved-away"));
                  f.victim.moveFileTo (entry);
              } };
          }, false },
    };

    // Only root may give a folder away.
    if (geteuid() == 0)
        cases.push_back ({ "stale, private, of another user", [] (const CleanupFixture& f, const juce::File& entry)
                           {
                               makeFolder (entry, 0700);
                               makeStale (entry, f.now);
                               // The folder is otherwise like the first, removed case, so
                               // ownership alone must keep it.
                               ASSERT_EQ (chown (entry.getFullPathName().toRawUTF8(), otherUser, otherUser), 0);
                           }, false });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CleanupFixture fixture;
        // A fresh fixture for each case, so leftovers of one cannot affect the next.
        const auto entry = fixture.parent.getChildFile ("corvana-update-test");
        c.arrange (fixture, entry);

        // Never an update folder: not of that name.
        const auto notOurs = fixture.parent.getChildFile ("other-update-stale");
        makeFolder (notOurs, 0700);
        // Stale and private, so only its name keeps it out of the cleanup.
        makeStale (notOurs, fixture.now);

        UpdateRunFolder::removeStale (fixture.parent, fixture.now);
        swapAfterCheck = {};

        EXPECT_EQ (existsAsEntry (entry), ! c.removed);
        EXPECT_TRUE (notOurs.isDirectory());

        // When a swap moved the victim into entry's place, its precious file is now found under
        // entry.
        const auto victimFile = existsAsEntry (fixture.victim) ? fixture.victimFile : entry.getChildFile ("precious.txt");
        EXPECT_TRUE (victimFile.existsAsFile());
    }
}

TEST (UpdateRunFolder, UsesOnlyAParentThatIsTheUsersOwn)
{
    struct ParentCase
    {
        const char* name;
        std::function<void (const juce::File& base, const juce::File& elsewhere)> arrange;
        bool usable;
    };

    // A parent path is usable only when its folders are this user's own real folders with no write
    // access for group or others; read access for others is allowed.
    std::vector<ParentCase> cases
    {
        { "made fresh",                     [] (const juce::File&, const juce::File&) {}, true },
        { "readable by others",             [] (const juce::File& base, const juce::File&)
                                            { makeFolder (base.getChildFile ("Corvana"), 0755);
                                              makeFolder (base.getChildFile ("Corvana/updates"), 0755); }, true },
        { "writable by the group",          [] (const juce::File& base, const juce::File&)
                                            { makeFolder (base.getChildFile ("Corvana"), 0700);
                                              makeFolder (base.getChildFile ("Corvana/updates"), 0770); }, false },
        { "writable by others",             [] (const juce::File& base, const juce::File&)
                                            { makeFolder (base.getChildFile ("Corvana"), 0700);
                                              makeFolder (base.getChildFile ("Corvana/updates"), 0703); }, false },
        { "its parent writable by others",  [] (const juce::File& base, const juce::File&)
                                            { makeFolder (base.getChildFile ("Corvana"), 0777); }, false },
        { "a link",                         [] (const juce::File& base, const juce::File& elsewhere)
                                            { makeFolder (base.getChildFile ("Corvana"), 0700);
                                              ASSERT_TRUE (elsewhere.createSymbolicLink (base.getChildFile ("Corvana/updates"), true)); }, false },
        { "its parent a link",              [] (const juce::File& base, const juce::File& elsewhere)
                                            { ASSERT_TRUE (elsewhere.createSymbolicLink (base.getChildFile ("Corvana"), true)); }, false },
    };

    if (geteuid() == 0)
        cases.push_back ({ "of another user", [] (const juce::File& base, const juce::File&)
                           {
                               makeFolder (base.getChildFile ("Corvana"), 0700);
                               makeFolder (base.getChildFile ("Corvana/updates"), 0700);
                               ASSERT_EQ (chown (base.getChildFile ("Corvana/updates").getFullPathName().toRawUTF8(), otherUser, otherUser), 0);
                           }, false });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CleanupFixture fixture;
        // base lies under the fixture's temp folder, and the victim is where the link cases point.
        const auto base = fixture.temp.getChildFile ("cache/home");
        const auto expected = base.getChildFile ("Corvana/updates");
        makeFolder (base, 0700);
        c.arrange (base, fixture.victim);

        // makeUserParent gives base/Corvana/updates when usable and an empty File otherwise.
        const auto parent = UpdateRunFolder::makeUserParent (base);
        EXPECT_EQ (parent, c.usable ? expected : juce::File());

        if (c.usable)
        {
            EXPECT_TRUE (UpdateRunFolder (parent).get().isDirectory());
        }

        // A stale update folder in what the path leads to goes only where the parent is usable.
        if (expected.isDirectory())
        {
            // A stale folder planted in whatever expected leads to, even through a link, shows
            // that removeStale also refuses a parent that is not usable.
            const auto stale = expected.getChildFile ("corvana-update-stale");
            makeFolder (stale, 0700);
            makeStale (stale, fixture.now);

            UpdateRunFolder::removeStale (expected, fixture.now);
            EXPECT_EQ (stale.isDirectory(), ! c.usable);
        }

        EXPECT_TRUE (fixture.victimFile.existsAsFile());
    }

    // What is made is made for this user alone, the base too.
    CleanupFixture fixture;
    // A base that does not exist yet is created along with Corvana and updates.
    const auto base = fixture.temp.getChildFile ("new/cache");
    ASSERT_NE (UpdateRunFolder::makeUserParent (base), juce::File());

    for (const auto& folder : { base, base.getChildFile ("Corvana"), base.getChildFile ("Corvana/updates") })
        EXPECT_EQ (getMode (folder), 0700u) << folder.getFullPathName();
}

TEST (UpdateRunFolder, TheUsersParentIsInTheCacheFolder)
{
    ScopedTempFolder temp;
    const auto home = temp.getChildFile ("home");
    const auto cache = temp.getChildFile ("cache");
    const std::string cachePath (cache.getFullPathName().toRawUTF8());
    // HOME points into temp so that the fallback lands there.
    const ScopedEnvironmentVariable homeVariable ("HOME", home.getFullPathName().toRawUTF8());

    struct CacheCase
    {
        const char* cacheHome;
        juce::File expected;
    };

    // An absolute XDG_CACHE_HOME is used as given; unset, empty or relative falls back to
    // HOME/.cache.
    const CacheCase cases[] =
    {
        { cachePath.c_str(),                   cache.getChildFile ("Corvana/updates") },
        { nullptr,                             home.getChildFile (".cache/Corvana/updates") },
        { "",                                  home.getChildFile (".cache/Corvana/updates") },
        { "relative/cache",                    home.getChildFile (".cache/Corvana/updates") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cacheHome != nullptr ? c.cacheHome : "unset");
        const ScopedEnvironmentVariable cacheHome ("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ (UpdateRunFolder::getUserParent(), c.expected);
        // getUserParent also creates the folder it returns.
        EXPECT_TRUE (c.expected.isDirectory());
    }
}
