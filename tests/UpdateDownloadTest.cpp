/*
 * Runs UpdateDownload against the local test server, whose faults each case sets, and checks what
 * it writes, which ranges it requests and what statuses it shows. Covered cases are a whole fetch,
 * resuming after dropped connections, refused status codes, content types and redirects, the size
 * limit and the low-speed timeout. DownloadRun runs one download on its own thread and serves as
 * its feedback. It collects statuses under a lock and records whether any progress fraction was
 * unknown or out of range. Each case deletes requests.log so that getRequestedRanges sees only its
 * own requests, and each failed case expects no archive file left behind.
 */
#include "tests/support/UpdateServerFixture.h"
#include "update/UpdateDownload.h"

#include <cmath>

namespace
{
    /** Runs one download on a thread of its own and records what it shows. */
    class DownloadRun  : public juce::Thread,
                         private UpdateDownload::Feedback
    {
    public:
        // Default limits unless a test passes its own, such as a size limit or a low-speed time.
        DownloadRun (const juce::File& archiveToWrite, UpdateDownload::Limits limitsToKeep = {})
            : Thread ("download test"), archive (archiveToWrite), limits (limitsToKeep)
        {
        }

        // Blocks the calling thread for up to 60 seconds; succeeded is read after the thread has
        // ended.
        bool download()
        {
            startThread();
            EXPECT_TRUE (waitForThreadToExit (60000));
            return succeeded;
        }

        // Returns a copy taken under the lock, because setStatus adds to the list on the download
        // thread.
        juce::StringArray getStatuses() const
        {
            const juce::ScopedLock sl (lock);
            return statuses;
        }

        // On an empty list the index is -1, and StringArray gives an empty string for it.
        juce::String getLastStatus() const    { return getStatuses()[getStatuses().size() - 1]; }

        // Written on the download thread and read by the test after it, hence atomic.
        std::atomic<bool> sawUnknownSize { false }, sawBadFraction { false };
        std::atomic<double> lastProgress { 0.0 };
        // Not locked; the tests read it only after download has waited for the thread.
        juce::StringArray errors;

    private:
        void run() override
        {
            // This object is passed twice, as the thread and as the feedback, and the result is
            // kept for download to return.
            succeeded = UpdateDownload (*this, *this, limits).run (UpdateServer::getDownloadUrl ("Setup"), archive);
        }

        void setStatus (const juce::String& text) override
        {
            const juce::ScopedLock sl (lock);
            statuses.add (text);
        }

        void setProgress (double fraction, juce::Thread&) override
        {
            // A negative fraction means the total size is not yet known; the flag sticks once set.
            sawUnknownSize = sawUnknownSize || fraction < 0.0;
            // Any non-finite fraction or one above 1 marks a bad report, and the flag sticks too.
            sawBadFraction = sawBadFraction || ! std::isfinite (fraction) || fraction > 1.0;
            lastProgress = fraction;
        }

        void showError (const juce::String& text) override    { errors.add (text); }

        const juce::File archive;
        const UpdateDownload::Limits limits;
        std::atomic<bool> succeeded { false };
        juce::CriticalSection lock;
        juce::StringArray statuses;
    };

    using UpdateDownloadServer = UpdateServerTest;

    const juce::String downloading ("Downloading file Setup.zip");
    // "of 3" means three attempts in all: the first and two resumed ones.
    const juce::String attempt2 ("Resuming download of file Setup.zip, attempt 2 of 3");
    const juce::String attempt3 ("Resuming download of file Setup.zip, attempt 3 of 3");

    // What libcurl says when the connection ends before the announced length.
    bool isBrokenTransferText (const juce::String& text)
    {
        // A dropped connection can show either of the two libcurl texts, so both count.
        return text == curl_easy_strerror (CURLE_PARTIAL_FILE) || text == curl_easy_strerror (CURLE_RECV_ERROR);
    }
}

TEST (UpdateDownload, FailsWhenTheArchiveCannotBeWritten)
{
    ScopedTempFolder temp;
    // The parent folder does not exist, so the file cannot be opened.
    DownloadRun run (temp.getChildFile ("no such folder").getChildFile ("Setup.zip"));

    EXPECT_FALSE (run.download());
    // Two statuses: the connecting text, then the error that replaced it.
    EXPECT_EQ (run.getStatuses().size(), 2);
    EXPECT_TRUE (run.getLastStatus().isNotEmpty());
    EXPECT_NE (run.getLastStatus(), "Connecting to server...");
}

TEST_F (UpdateDownloadServer, FetchesTheWholeArchive)
{
    const auto data = makeRandomData (500000);
    setArchive ("Setup.zip", data);
    const auto archive = temp.getChildFile ("Setup.zip");

    DownloadRun run (archive);
    EXPECT_TRUE (run.download());

    juce::MemoryBlock written;
    archive.loadFileAsData (written);
    EXPECT_EQ (written, data);
    EXPECT_EQ (run.getStatuses(), juce::StringArray ("Connecting to server...", downloading));
    // A single request with no Range header.
    EXPECT_EQ (getRequestedRanges(), juce::StringArray (""));
    // Set before the headers arrive, while the total size is still unknown.
    EXPECT_TRUE (run.sawUnknownSize);    // before the headers arrive
    EXPECT_FALSE (run.sawBadFraction);
    EXPECT_EQ (run.lastProgress, 1.0);
    EXPECT_TRUE (run.errors.isEmpty());
}

TEST_F (UpdateDownloadServer, ResumesFromTheFileSizeAfterADrop)
{
    struct ResumeCase
    {
        const char* faults;
        bool succeeds;
        juce::StringArray ranges;
    };

    const ResumeCase cases[] =
    {
        { R"({ "archive": { "dropAfter": 100000, "drops": 1 } })", true,  { "", "bytes=100000-" } },
        { R"({ "archive": { "dropAfter": 100000, "drops": 2 } })", true,  { "", "bytes=100000-", "bytes=200000-" } },
        { R"({ "archive": { "dropAfter": 100000 } })",             false, { "", "bytes=100000-", "bytes=200000-" } },
    };

    const auto data = makeRandomData (350000);
    setArchive ("Setup.zip", data);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.faults);
        setFaults (c.faults);
        serverRoot.getChildFile ("requests.log").deleteFile();
        const auto archive = temp.getChildFile ("Setup.zip");

        DownloadRun run (archive);
        EXPECT_EQ (run.download(), c.succeeds);
        EXPECT_EQ (getRequestedRanges(), c.ranges);

        const auto statuses = run.getStatuses();
        ASSERT_GE (statuses.size(), 4);
        // Statuses run connecting, downloading, the drop's libcurl text, then attempt 2.
        EXPECT_EQ (statuses[1], downloading);
        EXPECT_TRUE (isBrokenTransferText (statuses[2])) << statuses[2];
        EXPECT_EQ (statuses[3], attempt2);

        if (c.succeeds)
        {
            juce::MemoryBlock written;
            archive.loadFileAsData (written);
            EXPECT_EQ (written, data);
            EXPECT_NE (statuses.indexOf (attempt2), -1);
        }
        else
        {
            EXPECT_FALSE (archive.exists());
            // On failure the status before last is attempt 3 and the last is the drop's libcurl
            // text.
            EXPECT_EQ (statuses[statuses.size() - 2], attempt3);
            EXPECT_TRUE (isBrokenTransferText (run.getLastStatus())) << run.getLastStatus();
        }

        // Removes a finished file before the next case.
        archive.deleteFile();
    }
}

TEST_F (UpdateDownloadServer, RefusesWrongAnswers)
{
    struct AnswerCase
    {
        juce::String faults;
        const char* body;
        const char* lastStatus;
        int requests;
    };

    const AnswerCase cases[] =
    {
        { R"({ "archive": { "status": 404 } })",                   "PK",                "Server replied with response code 404", 1 },
        { R"({ "archive": { "status": 500 } })",                   "PK",                "Server replied with response code 500", 1 },
        { R"({ "archive": { "html": true } })",                    "PK",                "<!DOCTYPE html>", 1 },
        { R"({ "archive": { "contentType": "text/plain" } })",     "  Try later \nmore", "Try later", 1 },
        { R"({ "archive": { "contentType": "text/plain" } })",     " \r\nsecond line",   "Server replied with wrong content type code", 1 },
        { R"({ "archive": { "contentType": "application/zip" } })", "\nPK",            "Server replied with wrong content type code", 1 },
        // A server that answers a range with the whole file: libcurl refuses every resumed attempt.
        { R"({ "archive": { "dropAfter": 10, "drops": 1, "ignoreRange": true } })", "PK3456789012345678901234567890",
          curl_easy_strerror (CURLE_RANGE_ERROR), 3 },
        // Redirects go to https only, five at the most; each of the three attempts tries again.
        { R"({ "archive": { "redirectTo": "http://)" + UpdateServer::getHost() + R"(/get_update.php?f=Setup.zip" } })", "PK",
          curl_easy_strerror (CURLE_UNSUPPORTED_PROTOCOL), 3 },
        { R"({ "archive": { "redirectTo": "/get_update.php?f=Setup.zip" } })", "PK",
          curl_easy_strerror (CURLE_TOO_MANY_REDIRECTS), 18 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.faults);
        setFaults (c.faults);
        // The body's bytes without the terminator become the served archive.
        setArchive ("Setup.zip", juce::MemoryBlock (c.body, strlen (c.body)));
        serverRoot.getChildFile ("requests.log").deleteFile();
        const auto archive = temp.getChildFile ("Setup.zip");

        DownloadRun run (archive);
        EXPECT_FALSE (run.download());
        EXPECT_EQ (run.getLastStatus(), c.lastStatus);
        EXPECT_FALSE (archive.exists());
        EXPECT_EQ (getRequestedRanges().size(), c.requests);
    }
}

TEST_F (UpdateDownloadServer, AcceptsTheContentTypeInAnyCaseAndHeadersThatAreNotUtf8)
{
    setArchive ("Setup.zip", makeRandomData (1000));

    // A content type in mixed case with parameters, and a header that is not valid UTF-8, must
    // both still be accepted.
    for (const auto* faults : { R"({ "archive": { "contentType": "Application/Download; name=Setup.zip" } })",
                                R"({ "archive": { "latin1Header": true } })" })
    {
        SCOPED_TRACE (faults);
        setFaults (faults);
        const auto archive = temp.getChildFile ("Setup.zip");

        DownloadRun run (archive);
        EXPECT_TRUE (run.download());
        EXPECT_EQ (archive.getSize(), 1000);
        archive.deleteFile();
    }
}

TEST_F (UpdateDownloadServer, FollowsUpToFiveHttpsRedirects)
{
    const auto data = makeRandomData (1000);
    setArchive ("Setup.zip", data);
    setFaults (R"({ "archive": { "redirectTo": "/get_update.php?f=Setup.zip&moved", "redirects": 5 } })");
    const auto archive = temp.getChildFile ("Setup.zip");

    DownloadRun run (archive);
    EXPECT_TRUE (run.download());
    // The five redirects and the final answer make six requests.
    EXPECT_EQ (getRequestedRanges().size(), 6);

    juce::MemoryBlock written;
    archive.loadFileAsData (written);
    EXPECT_EQ (written, data);
}

TEST_F (UpdateDownloadServer, StartsAfreshOverWhatAnEarlierDownloadLeft)
{
    const auto data = makeRandomData (1000);
    setArchive ("Setup.zip", data);
    const auto archive = temp.getChildFile ("Setup.zip");
    // A stale file with other contents must be overwritten, not appended to or resumed from.
    archive.replaceWithText ("left over");

    DownloadRun run (archive);
    EXPECT_TRUE (run.download());

    juce::MemoryBlock written;
    archive.loadFileAsData (written);
    EXPECT_EQ (written, data);
}

TEST_F (UpdateDownloadServer, StopsPastTheSizeLimit)
{
    struct LimitCase
    {
        const char* faults;
        int requests;
    };

    // Also when the limit is passed by a resumed attempt.
    const LimitCase cases[] =
    {
        { "{}", 1 },
        { R"({ "archive": { "dropAfter": 60000, "drops": 1 } })", 2 },
    };

    setArchive ("Setup.zip", makeRandomData (300000));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.faults);
        setFaults (c.faults);
        serverRoot.getChildFile ("requests.log").deleteFile();
        const auto archive = temp.getChildFile ("Setup.zip");

        // Sets the first member of Limits, the size limit that the status text names.
        DownloadRun run (archive, { 100000 });
        EXPECT_FALSE (run.download());
        EXPECT_EQ (run.getLastStatus(), "The update is larger than " + juce::File::descriptionOfSizeInBytes (100000)
                                        + "; the download was stopped.");
        EXPECT_FALSE (archive.exists());
        EXPECT_EQ (getRequestedRanges().size(), c.requests);
    }
}

TEST_F (UpdateDownloadServer, GivesUpOnAServerThatDrips)
{
    // Below the low-speed limit for its whole time, each attempt fails with libcurl's text.
    setArchive ("Setup.zip", makeRandomData (100000));
    setFaults (R"({ "archive": { "bytesPerSecond": 300 } })");
    const auto archive = temp.getChildFile ("Setup.zip");

    UpdateDownload::Limits limits;
    // At 300 bytes a second, 100000 bytes stay below the low-speed limit, so each attempt ends
    // after the shorter 2 seconds.
    limits.lowSpeedSeconds = 2;
    DownloadRun run (archive, limits);

    EXPECT_FALSE (run.download());
    // All three attempts run before the download gives up.
    EXPECT_EQ (getRequestedRanges().size(), 3);
    EXPECT_EQ (run.getLastStatus(), curl_easy_strerror (CURLE_OPERATION_TIMEDOUT));
    EXPECT_NE (run.getStatuses().indexOf (attempt3), -1);
    EXPECT_FALSE (archive.exists());
}
