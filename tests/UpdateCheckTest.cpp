/*
 * Runs the whole update check against a local test server whose feed, archive and faults each test
 * sets, and plays the user's part through the check's dialog. A CheckUpdateWindowDriver polls for
 * the visible Check Update window, captures the offer text and runs one action, such as clicking a
 * button. The driver must exist before run.check() is called, because the dialog appears during
 * that call. Each CheckRun holds its own settings file, primed so a check is due, and counts the
 * questions, quits and errors the check raises through its callbacks.
 */
#include "tests/support/UpdateArchiveFixtures.h"
#include "tests/support/UpdateServerFixture.h"
#include "update/UpdateCheck.h"
#include "update/UpdateDialog.h"
#include "update/UpdateStatement.h"

namespace
{
    /** Waits for the "Check Update" window to appear and then does one thing to its dialog. */
    class CheckUpdateWindowDriver  : private juce::Timer
    {
    public:
        explicit CheckUpdateWindowDriver (std::function<void (juce::DialogWindow&, UpdateDialog&)> actionToRun)
            : action (std::move (actionToRun))
        {
            // Polls every 20 ms. The dialog shown during the check is found on a later tick.
            startTimer (20);
        }

        // Stopping in the destructor keeps the timer from firing on a destroyed driver.
        ~CheckUpdateWindowDriver() override    { stopTimer(); }

        // The offer shown in the dialog's multi-line editor. It stays empty until the window is
        // found.
        juce::String offerText;

    private:
        void timerCallback() override
        {
            // Every top-level window is looked at, since others may be open. Only a visible dialog
            // named Check Update with an UpdateDialog inside counts.
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            {
                auto* window = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i));

                if (window == nullptr || window->getName() != "Check Update" || ! window->isVisible())
                    continue;

                if (auto* dialog = dynamic_cast<UpdateDialog*> (window->getContentComponent()))
                {
                    // The timer stops before the action runs. The action may pump messages while
                    // it waits, and this keeps that from triggering this callback again, so the
                    // action runs once.
                    stopTimer();

                    // If several multi-line editors exist, the last one among the children wins.
                    for (auto* child : dialog->getChildren())
                        if (auto* editor = dynamic_cast<juce::TextEditor*> (child); editor != nullptr && editor->isMultiLine())
                            offerText = editor->getText();

                    action (*window, *dialog);
                    return;
                }
            }
        }

        std::function<void (juce::DialogWindow&, UpdateDialog&)> action;
    };

    void clickButton (UpdateDialog& dialog, const juce::String& text)
    {
        // buttonClicked is called directly with the matching button instead of simulating a mouse
        // click. Every button with that text is clicked, and no match does nothing.
        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                dialog.buttonClicked (button);
    }

    juce::String getStatus (UpdateDialog& dialog)
    {
        // The status line is the first single-line editor. A dialog without one gives an empty
        // string.
        for (auto* child : dialog.getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child); editor != nullptr && ! editor->isMultiLine())
                return editor->getText();

        return {};
    }

    /** What lies in a check's folder besides its settings file, at any depth. */
    juce::StringArray getLeftovers (const juce::File& folder)
    {
        juce::StringArray names;

        // The search recurses, so files inside unpacked folders count too, and the paths are
        // relative to the folder.
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            if (file.getFileName() != "Corvana.settings")
                names.add (file.getRelativePathFrom (folder));

        return names;
    }

    juce::String makeFeed (const juce::String& version, const juce::String& signature = {})
    {
        // The feed has one pelm product with the setup file name, a version, price 0 and release
        // notes. The signature element is left out entirely when no signature is given.
        return "<updates><product id=\"pelm\"><filenamex64>CorvanaSetup</filenamex64>"
               "<version>" + version + "</version><price>0</price>"
               + (signature.isEmpty() ? juce::String() : "<signature>" + signature + "</signature>")
               + "<releasenotes>Fixes: - crash on save - typo</releasenotes></product></updates>";
    }

    /** One check with its own settings file and folder, and records of the questions and quits. */
    struct CheckRun
    {
        explicit CheckRun (const juce::File& folder)
            : settings (folder.getChildFile ("Corvana.settings"), juce::PropertiesFile::Options())
        {
            setup.feedUrl = UpdateServer::getFeedUrl();
            setup.currentVersion = "1.0.4.0";
            setup.folder = folder;
            setup.settings = &settings;
            // Each question is counted and answered with answerYes, which a test may set before
            // checking.
            setup.askToTurnOffChecks = [this] { ++questions; return answerYes; };
            setup.quit = [this] { ++quits; };
            setup.showError = [this] (const juce::String& text) { errors.add (text); };
            // checkupdates "1" and lastchecked "0" make every check due at once.
            settings.setValue ("checkupdates", "1");
            settings.setValue ("lastchecked", "0");
        }

        UpdateCheckResult check()    { return runUpdateCheck (nullptr, setup); }

        juce::PropertiesFile settings;
        UpdateCheckSetup setup;
        bool answerYes = false;
        int questions = 0;
        int quits = 0;
        juce::StringArray errors;
    };

    /** The feed's signature of an archive offered as CorvanaSetup in this version. */
    juce::String signStatement (const TestSigningKey& key, const juce::String& version, const juce::MemoryBlock& archive)
    {
        // The signature covers the statement built from version, file name and archive, not the
        // archive's bytes alone, so a signature over the raw archive is refused later.
        return key.sign (textBlock (makeUpdateStatement (version, "CorvanaSetup", archive)));
    }

    using UpdateCheckServer = UpdateServerTest;
}

TEST_F (UpdateCheckServer, RecordsEveryReadFeedAndAsksOnFailure)
{
    struct FeedCase
    {
        const char* name;
        juce::String faults;
        juce::String feed;
        bool answerYes;
        UpdateCheckResult result;
    };

    // faults is JSON the server reads to change its reply, with {} for none. Where a preset
    // supplies its own body, the feed is left empty. Up to five redirects are followed and a sixth
    // fails. A redirect to plain http, or back to the same URL, fails too. File names with .. or
    // shell characters are read but offer nothing.
    const FeedCase cases[] =
    {
        { "same version",         "{}", makeFeed ("1.0.4.0"), false, UpdateCheckResult::noUpdate },
        { "older version",        "{}", makeFeed ("1.0.3"), false, UpdateCheckResult::noUpdate },
        { "product id PELM",      R"({ "feed": { "preset": "product-id-uppercase" } })", {}, false, UpdateCheckResult::noUpdate },
        { "no pelm product",      "{}", "<updates><product id=\"other\"><version>9</version></product></updates>", false,
          UpdateCheckResult::noUpdate },
        { "file name leaves the folder", "{}",
          "<updates><product id=\"pelm\"><filenamex64>../CorvanaSetup</filenamex64><version>9</version></product></updates>",
          false, UpdateCheckResult::noUpdate },
        { "not XML, No",          R"({ "feed": { "preset": "not-xml" } })", {}, false, UpdateCheckResult::feedNotFound },
        { "not XML, Yes",         R"({ "feed": { "preset": "not-xml" } })", {}, true, UpdateCheckResult::feedNotFound },
        { "404",                  R"({ "feed": { "status": 404 } })", makeFeed ("9"), true, UpdateCheckResult::feedNotFound },
        { "HTML page",            R"({ "feed": { "html": true } })", makeFeed ("9"), true, UpdateCheckResult::feedNotFound },
        { "broken connection",    R"({ "feed": { "dropAfter": 20 } })", makeFeed ("9"), true, UpdateCheckResult::feedNotFound },
        { "deeply nested",        R"({ "feed": { "preset": "deeply-nested" } })", {}, true, UpdateCheckResult::feedNotFound },
        { "not UTF-8",            R"({ "feed": { "preset": "broken-utf8" } })", {}, true, UpdateCheckResult::feedNotFound },
        { "one https redirect",   R"({ "feed": { "redirectTo": "/files_demos/updates_pelm.xml?moved", "redirects": 1 } })",
          makeFeed ("1.0.4.0"), false, UpdateCheckResult::noUpdate },
        { "redirect to http",     R"({ "feed": { "redirectTo": "http://)" + UpdateServer::getHost() + R"(/files_demos/updates_pelm.xml" } })",
          makeFeed ("1.0.4.0"), false, UpdateCheckResult::feedNotFound },
        { "redirect loop",        R"({ "feed": { "redirectTo": "/files_demos/updates_pelm.xml" } })",
          makeFeed ("1.0.4.0"), false, UpdateCheckResult::feedNotFound },
        { "six redirects",        R"({ "feed": { "redirectTo": "/files_demos/updates_pelm.xml", "redirects": 6 } })",
          makeFeed ("1.0.4.0"), false, UpdateCheckResult::feedNotFound },
        { "five redirects",       R"({ "feed": { "redirectTo": "/files_demos/updates_pelm.xml", "redirects": 5 } })",
          makeFeed ("1.0.4.0"), false, UpdateCheckResult::noUpdate },
        { "file name with shell characters", "{}",
          "<updates><product id=\"pelm\"><filenamex64>Setup$(touch x);y</filenamex64><version>9</version></product></updates>",
          false, UpdateCheckResult::noUpdate },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Faults and feed are set before the run, so the server serves them on this very check.
        setFaults (c.faults);
        setFeed (c.feed);

        // Each case starts from fresh settings written into the shared folder.
        CheckRun run (temp.get());
        run.answerYes = c.answerYes;
        const auto before = juce::Time::currentTimeMillis();

        EXPECT_EQ (run.check(), c.result);
        EXPECT_EQ (run.quits, 0);

        // A feed that could not be read asks once whether to turn checks off. Yes stores "2" and
        // no leaves "1", while lastchecked stays "0" so the next start checks again.
        if (c.result == UpdateCheckResult::feedNotFound)
        {
            EXPECT_EQ (run.questions, 1);
            EXPECT_EQ (run.settings.getValue ("lastchecked"), "0");
            EXPECT_EQ (run.settings.getValue ("checkupdates"), c.answerYes ? "2" : "1");
        }
        else
        {
            EXPECT_EQ (run.questions, 0);
            // Any feed that was read records the time, so lastchecked is at least the moment taken
            // before the check.
            EXPECT_GE (run.settings.getValue ("lastchecked").getLargeIntValue(), before);
            EXPECT_EQ (run.settings.getValue ("checkupdates"), "1");
        }
    }
}

TEST_F (UpdateCheckServer, DownloadsUnpacksStartsTheInstallerAndQuits)
{
    // The installer is a shell script that writes this marker, so its running can be seen from the
    // test.
    const auto marker = temp.getChildFile ("installer-ran");
    const auto script = "#!/bin/sh\necho installed > '" + marker.getFullPathName() + "'\n";
    // readme.txt shows that every entry is unpacked, not only the installer.
    const auto zip = makeZip ({ { "CorvanaSetup", textBlock (script) }, { "readme.txt", textBlock ("notes") } });
    setArchive ("CorvanaSetup.zip", zip);

    struct InstallCase
    {
        const char* name;
        const char* runningVersion;
    };

    // The feed's 1.1 is offered to a beta of it too, and is newer than the beta.
    for (const auto& c : { InstallCase { "newer version", "1.0.4.0" }, InstallCase { "release of the running beta", "1.1.0.0 beta 2" } })
    {
        SCOPED_TRACE (c.name);
        const TestSigningKey maker;
        // Each case has a fresh key, and the feed carries its signature over version 1.1 and this
        // archive.
        setFeed (makeFeed ("1.1", signStatement (maker, "1.1", zip)));
        marker.deleteFile();

        // Not the update's: a file of the same name in the shared folder stays untouched.
        const auto stranger = temp.getChildFile ("CorvanaSetup.zip");
        // This file sits where the update's archive name would fall, to show the download goes to
        // its own folder.
        stranger.replaceWithText ("somebody else's");

        CheckRun run (temp.get());
        run.setup.currentVersion = c.runningVersion;
        // The public half of the same pair, so the feed's signature checks out.
        run.setup.publicKey = maker.getPublicKey();

        // As the application's quit sequence does, with its About box: the installer runs meanwhile.
        run.setup.quit = [&] { ++run.quits; dispatchUntil ([&] { return marker.existsAsFile(); }); };
        // Built before the check so its timer is already running when the dialog opens.
        CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Download and Install"); });

        EXPECT_EQ (run.check(), UpdateCheckResult::installed);
        EXPECT_EQ (run.quits, 1);
        EXPECT_TRUE (marker.existsAsFile());
        EXPECT_EQ (stranger.loadFileAsString(), "somebody else's");
        // The running installer keeps its folder, with what was unpacked but not the archive.
        const auto folders = temp.get().findChildFiles (juce::File::findDirectories, false, "corvana-update-*");
        // Exactly one folder matching the pattern may remain, the one the installer runs from.
        ASSERT_EQ (folders.size(), 1);
        auto unpacked = getLeftovers (folders[0]);
        // Sorting case-sensitively fixes the order, with the installer before readme.txt.
        unpacked.sort (false);
        EXPECT_EQ (unpacked, juce::StringArray ("CorvanaSetup", "readme.txt"));
        // Removed so the next case again finds exactly one such folder.
        folders[0].deleteRecursively();
        // The editor keeps line breaks as "\n".
        EXPECT_TRUE (driver.offerText.contains ("Available version = 1.1.0.0\n\nThis is a free update.")) << driver.offerText;
        EXPECT_TRUE (driver.offerText.endsWith ("Fixes: \n- crash on save \n- typo\n")) << driver.offerText;
    }
}

TEST_F (UpdateCheckServer, SaysSoWhenAnOfferedUpdateHasNoPrivateFolder)
{
    // An unsigned feed offering 1.1 is enough here, because the missing folder stops the update
    // before any download.
    setFeed (makeFeed ("1.1"));

    // No folder of the user's own to put it in: nothing is fetched, and the user is told why.
    CheckRun run (temp.get());
    // With an empty File as the folder, there is nowhere of the user's own to put the download.
    run.setup.folder = juce::File();

    EXPECT_EQ (run.check(), UpdateCheckResult::notInstalled);
    // The error names the offered version and why nothing was downloaded.
    EXPECT_EQ (run.errors, juce::StringArray ("Version 1.1 is offered, but it was not downloaded: Corvana could not "
                                              "make a folder for it that only you can change."));
    EXPECT_EQ (run.quits, 0);
}

TEST_F (UpdateCheckServer, InstallsOnlyTheMakersSafeArchive)
{
    // The server's own key, with which it signs what it serves when the feed carries no signature.
    const auto serverKey = TestSigningKey::fromPemFile (juce::File (juce::SystemStats::getEnvironmentVariable ("CORVANA_UPDATE_SIGNING_KEY", {})));

    // Without a readable key at the path the variable names, there is no value and the test is
    // skipped.
    if (! serverKey.has_value())
        GTEST_SKIP() << "the test update server signs nothing (the build made no update test key)";

    const auto& maker = *serverKey;
    const auto marker = temp.getChildFile ("installer-ran");
    const auto zip = makeZip ({ { "CorvanaSetup", textBlock ("#!/bin/sh\ntouch '" + marker.getFullPathName() + "'\n") } });
    const auto host = UpdateServer::getHost();

    auto changed = zip;
    // Flips the low bit of the last byte, so this copy differs from zip in one bit.
    static_cast<char*> (changed.getData())[changed.getSize() - 1] ^= 1;

    const auto good = signStatement (maker, "1.0.5.0", zip);
    const juce::String notSigned ("The update is not signed by Quorvex; it was not installed.");
    const juce::String refused ("Not installed: ");
    const juce::String unsignedFeed (R"({ "feed": { "signature": "none" } })");

    struct ArchiveCase
    {
        const char* name;
        juce::String faults;
        const char* version;          // the feed's
        juce::String signature;       // empty: the server signs what it serves, unless the faults say otherwise
        bool withKey;
        const char* button;
        juce::String status;
    };

    // Every case ends notInstalled with checks left on. status is the dialog's status line after
    // the button, empty for Cancel. A 64-byte signature is 88 base64 characters, so keeping 44
    // cuts it in half.
    const ArchiveCase cases[] =
    {
        { "cancelled",              "{}", "1.0.5.0", good, true, "Cancel", {} },
        { "download failed",        R"({ "archive": { "status": 404 } })", "1.0.5.0", good, true, "Download and Install",
          "Server replied with response code 404" },
        { "unsigned",               unsignedFeed, "1.0.5.0", {}, true, "Download and Install", notSigned },
        { "signature of other bytes", "{}", "1.0.5.0", signStatement (maker, "1.0.5.0", changed), true, "Download and Install", notSigned },
        { "signature by another key", "{}", "1.0.5.0", signStatement (TestSigningKey(), "1.0.5.0", zip), true, "Download and Install", notSigned },
        { "truncated signature",    "{}", "1.0.5.0", good.substring (0, 44), true, "Download and Install", notSigned },
        { "signed for version 1.0.3.0", "{}", "1.0.5.0", signStatement (maker, "1.0.3.0", zip), true, "Download and Install", notSigned },
        { "the archive's bytes signed", "{}", "1.0.5.0", maker.sign (zip), true, "Download and Install", notSigned },
        // Offered, as 10310 is more than 1040, but older than 1.0.4.0 part by part.
        { "an older version, signed for it", "{}", "1.0.3.10", signStatement (maker, "1.0.3.10", zip), true, "Download and Install",
          "Not installed: version 1.0.3.10 is not newer than 1.0.4.0." },
        { "a build without a key",  "{}", "1.0.5.0", good, false, "Download and Install",
          "This build has no update key; the update was not installed." },
        { "unsigned, in a build without a key", unsignedFeed, "1.0.5.0", {}, false, "Download and Install",
          "This build has no update key; the update was not installed." },
        { "redirect to http",       R"({ "archive": { "redirectTo": "http://)" + host + R"(/get_update.php?f=CorvanaSetup.zip" } })",
          "1.0.5.0", good, true, "Download and Install", curl_easy_strerror (CURLE_UNSUPPORTED_PROTOCOL) },
        { "redirect loop",          R"({ "archive": { "redirectTo": "/get_update.php?f=CorvanaSetup.zip" } })",
          "1.0.5.0", good, true, "Download and Install", curl_easy_strerror (CURLE_TOO_MANY_REDIRECTS) },
        // Signed by the server for the archive it serves: only the archive's own rules are left.
        { "not a ZIP",              R"({ "archive": { "preset": "not-zip" } })", "1.0.5.0", {}, true, "Download and Install",
          refused + "the archive is not a ZIP file, or is empty." },
        { "entries escape",         R"({ "archive": { "preset": "escaping-zip" } })", "1.0.5.0", {}, true, "Download and Install",
          refused + "\"../escaped.txt\" points outside its folder." },
        { "backslash entries escape", R"({ "archive": { "preset": "backslash-escaping-zip" } })", "1.0.5.0", {}, true, "Download and Install",
          refused + "\"..\\..\\escaped.txt\" points outside its folder." },
        { "symbolic link",          R"({ "archive": { "preset": "symlink-zip" } })", "1.0.5.0", {}, true, "Download and Install",
          refused + "\"link\" is a symbolic link." },
        { "ZIP bomb",               R"({ "archive": { "preset": "zip-bomb" } })", "1.0.5.0", {}, true, "Download and Install",
          refused + "the archive unpacks to over 4 GiB." },
    };

    // Set once: every case serves the same archive, and only the faults change what goes out.
    setArchive ("CorvanaSetup.zip", zip);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setFaults (c.faults);
        setFeed (makeFeed (c.version, c.signature));
        // Each case uses a folder named after it, so leftovers of one case cannot hide another's.
        const auto folder = temp.getChildFile (c.name);
        folder.createDirectory();

        CheckRun run (folder);
        // An empty key makes the check behave as a build without one.
        run.setup.publicKey = c.withKey ? maker.getPublicKey() : juce::String();
        const juce::String button (c.button);
        juce::String status;

        // button is copied into the action and status is captured by reference, since the action
        // runs inside run.check() while both are alive.
        CheckUpdateWindowDriver driver ([button, &status] (juce::DialogWindow& window, UpdateDialog& dialog)
        {
            clickButton (dialog, button);

            // A refused download leaves the window open: close it as the user would.
            dispatchUntil ([&] { return ! window.isVisible() || (dialog.isIdle() && ! dialog.isThreadRunning()); });
            // The status is read only once the window has closed, or the dialog is idle with its
            // worker thread stopped, so it holds the final message.
            status = getStatus (dialog);

            if (window.isVisible())
                clickButton (dialog, "Cancel");
        });

        EXPECT_EQ (run.check(), UpdateCheckResult::notInstalled);
        EXPECT_EQ (run.quits, 0);
        EXPECT_EQ (status, c.status);
        EXPECT_EQ (run.settings.getValue ("checkupdates"), "1");
        // Nothing is left of the update: its folder is gone, and nothing came out of it.
        EXPECT_EQ (getLeftovers (folder), juce::StringArray());
        // The escaping presets aim at escaped.txt in the parent folder, and it must never appear.
        EXPECT_FALSE (temp.getChildFile ("escaped.txt").exists());
        // In no case may the installer have run.
        EXPECT_FALSE (marker.exists());
    }
}

TEST_F (UpdateCheckServer, GivesUpOnAFeedThatTrickles)
{
    // Fast enough for libcurl's low-speed limit, far too slow to end within the time-out.
    setFeed (makeFeed ("9") + juce::String::repeatedString ("<!-- padding -->", 5000));
    // The feed plus 5000 × 16 bytes of padding comes to over 80000 bytes. At 2000 a second that
    // needs some 40 seconds, far past the 2000 ms time-out.
    setFaults (R"({ "feed": { "bytesPerSecond": 2000 } })");

    CheckRun run (temp.get());
    run.setup.feedTimeoutMs = 2000;
    CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Cancel"); });

    // Read to its end, this feed would offer version 9.
    EXPECT_EQ (run.check(), UpdateCheckResult::feedNotFound);
    // A feed given up on counts as not found, so the turn-off question is asked once.
    EXPECT_EQ (run.questions, 1);
}

TEST_F (UpdateCheckServer, ReadsAFeedOfManyMegabytes)
{
    setFaults (R"({ "feed": { "preset": "huge" } })");
    CheckRun run (temp.get());
    CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Cancel"); });

    // The whole feed is read and the offer shown, and Cancel then makes the result notInstalled.
    EXPECT_EQ (run.check(), UpdateCheckResult::notInstalled);
    EXPECT_TRUE (driver.offerText.contains ("Available version = 9.0.0.0"));
}
