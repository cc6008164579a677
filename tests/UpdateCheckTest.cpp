#include "tests/support/UpdateServerFixture.h"
#include "update/UpdateCheck.h"
#include "update/UpdateDialog.h"

namespace
{
    /** Waits for the "Check Update" window to appear and then does one thing to its dialog. */
    class CheckUpdateWindowDriver  : private juce::Timer
    {
    public:
        explicit CheckUpdateWindowDriver (std::function<void (juce::DialogWindow&, UpdateDialog&)> actionToRun)
            : action (std::move (actionToRun))
        {
            startTimer (20);
        }

        ~CheckUpdateWindowDriver() override    { stopTimer(); }

        juce::String offerText;

    private:
        void timerCallback() override
        {
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            {
                auto* window = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i));

                if (window == nullptr || window->getName() != "Check Update" || ! window->isVisible())
                    continue;

                if (auto* dialog = dynamic_cast<UpdateDialog*> (window->getContentComponent()))
                {
                    stopTimer();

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
        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                dialog.buttonClicked (button);
    }

    juce::String makeFeed (const juce::String& version)
    {
        return "<updates><product id=\"pelm\"><filenamex64>CorvanaSetup</filenamex64>"
               "<version>" + version + "</version><price>0</price>"
               "<releasenotes>Fixes: - crash on save - typo</releasenotes></product></updates>";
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
            setup.askToTurnOffChecks = [this] { ++questions; return answerYes; };
            setup.quit = [this] { ++quits; };
            settings.setValue ("checkupdates", "1");
            settings.setValue ("lastchecked", "0");
        }

        UpdateCheckResult check()    { return runUpdateCheck (nullptr, setup); }

        juce::PropertiesFile settings;
        UpdateCheckSetup setup;
        bool answerYes = false;
        int questions = 0;
        int quits = 0;
    };

    using UpdateCheckServer = UpdateServerTest;
}

TEST_F (UpdateCheckServer, RecordsEveryReadFeedAndAsksOnFailure)
{
    struct FeedCase
    {
        const char* name;
        const char* faults;
        juce::String feed;
        bool answerYes;
        UpdateCheckResult result;
    };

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
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setFaults (c.faults);
        setFeed (c.feed);

        CheckRun run (temp.get());
        run.answerYes = c.answerYes;
        const auto before = juce::Time::currentTimeMillis();

        EXPECT_EQ (run.check(), c.result);
        EXPECT_EQ (run.quits, 0);

        if (c.result == UpdateCheckResult::feedNotFound)
        {
            EXPECT_EQ (run.questions, 1);
            EXPECT_EQ (run.settings.getValue ("lastchecked"), "0");
            EXPECT_EQ (run.settings.getValue ("checkupdates"), c.answerYes ? "2" : "1");
        }
        else
        {
            EXPECT_EQ (run.questions, 0);
            EXPECT_GE (run.settings.getValue ("lastchecked").getLargeIntValue(), before);
            EXPECT_EQ (run.settings.getValue ("checkupdates"), "1");
        }
    }
}

TEST_F (UpdateCheckServer, DownloadsUnpacksStartsTheInstallerAndQuits)
{
    const auto marker = temp.getChildFile ("installer-ran");
    juce::MemoryOutputStream zip;
    {
        juce::ZipFile::Builder builder;
        const auto script = "#!/bin/sh\necho installed > '" + marker.getFullPathName() + "'\n";
        builder.addEntry (new juce::MemoryInputStream (script.toRawUTF8(), script.getNumBytesAsUTF8(), true),
                          0, "CorvanaSetup", juce::Time::getCurrentTime());
        builder.writeToStream (zip, nullptr);
    }
    setArchive ("CorvanaSetup.zip", zip.getMemoryBlock());
    setFeed (makeFeed ("1.1"));

    const auto archive = temp.getChildFile ("CorvanaSetup.zip");
    archive.replaceWithText ("left over from an earlier run");

    CheckRun run (temp.get());
    CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Download and Install"); });

    EXPECT_EQ (run.check(), UpdateCheckResult::installed);
    EXPECT_EQ (run.quits, 1);
    EXPECT_FALSE (archive.exists());
    EXPECT_TRUE (temp.getChildFile ("CorvanaSetup").existsAsFile());
    EXPECT_TRUE (dispatchUntil ([&] { return marker.existsAsFile(); }));
    // The editor keeps line breaks as "\n".
    EXPECT_TRUE (driver.offerText.contains ("Available version = 1.1.0.0\n\nThis is a free update.")) << driver.offerText;
    EXPECT_TRUE (driver.offerText.endsWith ("Fixes: \n- crash on save \n- typo\n")) << driver.offerText;
}

TEST_F (UpdateCheckServer, InstallsNothingWithoutACompleteSafeArchive)
{
    struct ArchiveCase
    {
        const char* name;
        const char* faults;
        const char* button;
        bool archiveLeft;
    };

    const ArchiveCase cases[] =
    {
        { "cancelled",           "{}",                                              "Cancel",               false },
        { "download failed",     R"({ "archive": { "status": 404 } })",             "Download and Install", false },
        { "not a ZIP",           R"({ "archive": { "preset": "not-zip" } })",       "Download and Install", true },
        { "entries escape",      R"({ "archive": { "preset": "escaping-zip" } })",  "Download and Install", true },
    };

    setArchive ("CorvanaSetup.zip", makeRandomData (1000));
    setFeed (makeFeed ("1.0.5.0"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setFaults (c.faults);
        const auto folder = temp.getChildFile (c.name);
        folder.createDirectory();

        CheckRun run (folder);
        const juce::String button (c.button);
        CheckUpdateWindowDriver driver ([button] (juce::DialogWindow& window, UpdateDialog& dialog)
        {
            clickButton (dialog, button);

            // A failed download leaves the window open: close it as the user would.
            dispatchUntil ([&] { return ! window.isVisible() || dialog.isIdle(); });

            if (window.isVisible() && dialog.isIdle() && ! dialog.isThreadRunning())
                clickButton (dialog, "Cancel");
        });

        EXPECT_EQ (run.check(), UpdateCheckResult::notInstalled);
        EXPECT_EQ (run.quits, 0);
        EXPECT_EQ (folder.getChildFile ("CorvanaSetup.zip").existsAsFile(), c.archiveLeft);
        EXPECT_FALSE (folder.getChildFile ("CorvanaSetup").exists());
        EXPECT_FALSE (folder.getChildFile ("../escaped.txt").exists());
    }
}

TEST_F (UpdateCheckServer, GivesUpOnAFeedThatTrickles)
{
    // Fast enough for libcurl's low-speed limit, far too slow to end within the time-out.
    setFeed (makeFeed ("9") + juce::String::repeatedString ("<!-- padding -->", 5000));
    setFaults (R"({ "feed": { "bytesPerSecond": 2000 } })");

    CheckRun run (temp.get());
    run.setup.feedTimeoutMs = 2000;
    CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Cancel"); });

    // Read to its end, this feed would offer version 9.
    EXPECT_EQ (run.check(), UpdateCheckResult::feedNotFound);
    EXPECT_EQ (run.questions, 1);
}

TEST_F (UpdateCheckServer, ReadsAFeedOfManyMegabytes)
{
    setFaults (R"({ "feed": { "preset": "huge" } })");
    CheckRun run (temp.get());
    CheckUpdateWindowDriver driver ([] (auto&, auto& dialog) { clickButton (dialog, "Cancel"); });

    EXPECT_EQ (run.check(), UpdateCheckResult::notInstalled);
    EXPECT_TRUE (driver.offerText.contains ("Available version = 9.0.0.0"));
}
