#include "release/CopyPlacement.h"
#include "release/HeldJournal.h"
#include "release/ReleaseJournal.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>

namespace
{
    /** Runs before each renameat2 of the test program, with its target and flags; a non-zero
        answer fails the call with that error instead.
    */
    std::function<int (const juce::String&, unsigned int)> beforeRename;
}

// Every renameat2 of the test program comes here, and goes on to the C library's.
extern "C" int renameat2 (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    using Renameat2 = int (*) (int, const char*, int, const char*, unsigned int);
    static const auto next = reinterpret_cast<Renameat2> (dlsym (RTLD_NEXT, "renameat2"));

    if (beforeRename != nullptr)
    {
        if (const auto error = beforeRename (juce::String::fromUTF8 (to), flags); error != 0)
        {
            errno = error;
            return -1;
        }
    }

    return next (fromFolder, from, toFolder, to, flags);
}

TEST (CopyPlacement, AnOldNameTakenMeanwhileIsJournaledAndTheNextFreeOneUsed)
{
    // A file system that refuses to swap names (EINVAL) sets old files aside; a program that takes
    // the picked name between the pick and the rename keeps its file, and the journal names the
    // next free one before the rename to it.
    ScopedTempFolder folder;
    const ScopedEnvironmentVariable stateHome ("XDG_STATE_HOME", folder.getChildFile ("state").getFullPathName().toRawUTF8());
    const auto delivery = folder.getChildFile ("delivery");
    delivery.createDirectory();

    std::vector<PlacedCopy> copies;
    FileSet destinations;

    for (const auto* name : { "a", "b" })
    {
        const auto destination = delivery.getChildFile (juce::String (name) + ".wav");
        destination.replaceWithText (juce::String ("the old ") + name);
        copies.push_back ({ delivery.getChildFile (juce::String (name) + "_temp.wav"), destination });
        copies.back().copy.replaceWithText (juce::String ("the new ") + name);
        destinations.add (destination);
    }

    juce::String journalAtTheRetry;
    const auto takenName = delivery.getChildFile ("a_old.wav");

    beforeRename = [&] (const juce::String& target, unsigned int flags)
    {
        if ((flags & RENAME_EXCHANGE) != 0)
            return EINVAL;

        if (target == takenName.getFullPathName() && ! takenName.exists())
            takenName.replaceWithText ("somebody's");

        if (target.endsWith ("a_old_2.wav"))
            for (const auto& journal : HeldJournal::findUserFolder().findChildFiles (juce::File::findFiles, false, "*"))
                journalAtTheRetry << journal.getFileExtension() << ": " << journal.loadFileAsString();

        return 0;
    };

    auto journalCreated = juce::Result::ok();
    const auto journal = HeldJournal::create (ReleaseJournal::writeCopiesBeingWritten ({}), journalCreated);
    ASSERT_NE (journal, nullptr) << journalCreated.getErrorMessage();

    const auto failure = placeCopies (copies, destinations, *journal);
    beforeRename = nullptr;

    ASSERT_FALSE (failure.has_value()) << failure->error;
    EXPECT_EQ (folderContents (delivery), (std::map<juce::String, std::string> {
        { "a.wav", "the new a" }, { "a_old.wav", "somebody's" }, { "b.wav", "the new b" } }));
    // One whole journal, the new one, and no other.
    EXPECT_TRUE (journalAtTheRetry.startsWith (".journal: corvana-release-journal 1\n")) << journalAtTheRetry;
    EXPECT_EQ (journalAtTheRetry.indexOf (1, ".journal"), -1) << journalAtTheRetry;
    EXPECT_TRUE (journalAtTheRetry.contains (" " + delivery.getChildFile ("a_old_2.wav").getFullPathName() + " ")) << journalAtTheRetry;
    EXPECT_EQ (HeldJournal::findUserFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
