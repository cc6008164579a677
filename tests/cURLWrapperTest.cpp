/*
 * Exercises cURLWrapper against the update server fixture. perform hands the transfer to a
 * background thread, which reports to the added listeners and records libcurl's error text for
 * getLastError. The tests pin down which listener receives data callbacks, what happens with no
 * handle or no listener, and how errors and refused options are reported. They also cover the
 * thread rules: one transfer at a time, a new perform right after a finish, and destruction that
 * waits for the thread.
 */
#include "tests/support/UpdateServerFixture.h"
#include "update/cURLWrapper.h"

namespace
{
    /** Counts every callback; the body goes into memory. */
    struct RecordingListener  : public cURLListener
    {
        void transferStarted() override    { ++started; }

        void transferFinished (bool failed) override
        {
            lastFailed = failed;
            ++finished;
            finishedEvent.signal();
        }

        // Returning 0 lets libcurl continue; a non-zero value from a progress callback aborts the
        // transfer.
        int transferProgress (cURLWrapper*, double, double, double, double) override
        {
            ++progressCalls;
            return 0;
        }

        size_t writeData (const void* data, size_t size, size_t count, cURLWrapper*) override
        {
            ++writeCalls;
            body.write (data, size * count);
            // Reporting every byte as taken keeps the transfer going; libcurl treats a shorter
            // count as a write error.
            return size * count;
        }

        size_t readData (void*, size_t, size_t, cURLWrapper*) override    { return 0; }

        size_t headerData (const void*, size_t size, size_t count, cURLWrapper*) override
        {
            ++headerCalls;
            return size * count;
        }

        // WaitableEvent resets itself after each wait, so every call waits for a new finish; it
        // returns false after 20 seconds without one.
        bool waitForFinish()    { return finishedEvent.wait (20000); }

        // Counters are atomic because the callbacks run on the wrapper's thread while the test
        // thread reads them; body is read only after the finish.
        std::atomic<int> started { 0 }, finished { 0 }, progressCalls { 0 }, writeCalls { 0 }, headerCalls { 0 };
        std::atomic<bool> lastFailed { false };
        juce::WaitableEvent finishedEvent;
        juce::MemoryOutputStream body;
    };

    juce::String errorText (CURLcode code)    { return curl_easy_strerror (code); }

    using cURLWrapperServer = UpdateServerTest;
}

// Without init there is no handle, yet perform still returns true, and the finish arrives as a
// failure with no transferStarted before it.
TEST (cURLWrapper, ReportsATransferWithoutHandle)
{
    RecordingListener listener;
    cURLWrapper wrapper;
    wrapper.addListener (&listener);

    ASSERT_TRUE (wrapper.perform());
    ASSERT_TRUE (listener.waitForFinish());

    EXPECT_TRUE (listener.lastFailed);
    EXPECT_EQ (listener.started, 0);
    EXPECT_EQ (wrapper.getLastError(), "CURL not initialized");
}

TEST (cURLWrapper, KeepsLibcurlsTextForRefusedOptions)
{
    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());

    EXPECT_TRUE (wrapper.setOption (CURLOPT_CONNECTTIMEOUT, 60));
    // A refused option returns false and leaves libcurl's own message for its result code as the
    // last error.
    EXPECT_FALSE (wrapper.setOption (CURLOPT_SSLVERSION, 12345));
    EXPECT_EQ (wrapper.getLastError(), errorText (CURLE_BAD_FUNCTION_ARGUMENT));
    EXPECT_FALSE (wrapper.setStringOption (99999, "x"));
    EXPECT_EQ (wrapper.getLastError(), errorText (CURLE_UNKNOWN_OPTION));
}

TEST_F (cURLWrapperServer, OnlyTheFirstListenerTakesPartInData)
{
    const auto data = makeRandomData (300000);
    setArchive ("Setup.zip", data);

    RecordingListener first, second;
    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());
    wrapper.addListener (&first);
    wrapper.addListener (&second);
    // first is added twice but still sees one start and one finish, so the repeat produces no
    // second set of callbacks.
    wrapper.addListener (&first);
    wrapper.setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));

    ASSERT_TRUE (wrapper.perform());
    ASSERT_TRUE (first.waitForFinish());
    ASSERT_TRUE (second.waitForFinish());

    EXPECT_FALSE (first.lastFailed);
    EXPECT_EQ (first.started, 1);
    EXPECT_EQ (first.finished, 1);
    EXPECT_GT (first.progressCalls, 0);
    EXPECT_GT (first.headerCalls, 0);
    EXPECT_EQ (first.body.getMemoryBlock(), data);

    // second gets the start and the finish but no progress, header or data calls, which go only to
    // the first listener.
    EXPECT_EQ (second.started, 1);
    EXPECT_EQ (second.finished, 1);
    EXPECT_EQ (second.progressCalls, 0);
    EXPECT_EQ (second.writeCalls, 0);
    EXPECT_EQ (second.headerCalls, 0);

    long code = 0;
    juce::String contentType;
    EXPECT_TRUE (wrapper.getResponseCode (code));
    EXPECT_TRUE (wrapper.getContentType (contentType));
    EXPECT_EQ (code, 200);
    EXPECT_EQ (contentType, "application/download");
}

TEST_F (cURLWrapperServer, WithoutListenerEveryTransferAborts)
{
    setArchive ("Setup.zip", makeRandomData (1000));

    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());
    wrapper.setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));

    // With no listener the transfer still runs but stops in a callback; since nothing signals a
    // finish, the test waits for the thread instead.
    ASSERT_TRUE (wrapper.perform());
    ASSERT_TRUE (wrapper.waitForThreadToExit (20000));
    EXPECT_EQ (wrapper.getLastError(), errorText (CURLE_ABORTED_BY_CALLBACK));
}

TEST_F (cURLWrapperServer, KeepsTheLastErrorText)
{
    setArchive ("Setup.zip", makeRandomData (1000));

    const std::pair<juce::String, CURLcode> cases[] =
    {
        // The certificate names the update host only: verification must refuse the bare address.
        { "https://127.0.0.1/get_update.php?f=Setup.zip",                           CURLE_PEER_FAILED_VERIFICATION },
        { "https://" + UpdateServer::getHost() + ":444/get_update.php?f=Setup.zip", CURLE_COULDNT_CONNECT },
        { "https://no-such-host.invalid/",                                          CURLE_COULDNT_RESOLVE_HOST },
        { "gopher+x://" + UpdateServer::getHost(),                                  CURLE_UNSUPPORTED_PROTOCOL },
    };

    for (const auto& [url, code] : cases)
    {
        // A fresh wrapper and listener per URL, so no error text carries over between cases.
        RecordingListener listener;
        cURLWrapper wrapper;
        ASSERT_TRUE (wrapper.init());
        wrapper.addListener (&listener);
        wrapper.setStringOption (CURLOPT_URL, url);

        ASSERT_TRUE (wrapper.perform());
        ASSERT_TRUE (listener.waitForFinish());
        EXPECT_TRUE (listener.lastFailed) << url;
        EXPECT_EQ (wrapper.getLastError(), errorText (code)) << url;
    }
}

TEST_F (cURLWrapperServer, DestroyedMidTransferReturnsAfterItsThreadEnded)
{
    setArchive ("Setup.zip", makeRandomData (200000));
    // At 5000 bytes a second the 200000-byte archive would take about 40 seconds, so the reset
    // below falls in the middle of the transfer.
    setFaults (R"({ "archive": { "bytesPerSecond": 5000 } })");

    RecordingListener listener;
    auto wrapper = std::make_unique<cURLWrapper>();
    ASSERT_TRUE (wrapper->init());
    wrapper->addListener (&listener);
    wrapper->setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));
    ASSERT_TRUE (wrapper->perform());

    while (listener.writeCalls == 0)
        juce::Thread::sleep (5);

    // Destruction must stop the transfer and wait for the thread: by the time reset returns, the
    // failed finish has already been delivered.
    wrapper.reset();

    EXPECT_EQ (listener.finished, 1);
    EXPECT_TRUE (listener.lastFailed);
    EXPECT_LT (listener.body.getDataSize(), (size_t) 200000);
}

TEST_F (cURLWrapperServer, PerformRightAfterTheFinishStartsExactlyOneTransfer)
{
    setArchive ("Setup.zip", makeRandomData (1000));

    RecordingListener listener;
    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());
    wrapper.addListener (&listener);
    wrapper.setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));

    constexpr int transfers = 20;

    for (int i = 1; i <= transfers; ++i)
    {
        // The thread has sent transferFinished but is most likely still returning from run().
        ASSERT_TRUE (wrapper.perform()) << wrapper.getLastError();
        // The event resets after each wait, so each iteration waits for its own finish, and
        // started must equal i exactly.
        ASSERT_TRUE (listener.waitForFinish());
        EXPECT_EQ (listener.started, i);
    }

    ASSERT_TRUE (wrapper.waitForThreadToExit (20000));
    EXPECT_EQ (listener.started, transfers);
    EXPECT_EQ (listener.finished, transfers);
    // One requested range per transfer shows that no perform started a second request.
    EXPECT_EQ (getRequestedRanges().size(), transfers);
}

TEST_F (cURLWrapperServer, RefusesASecondTransferWhileOneRuns)
{
    setArchive ("Setup.zip", makeRandomData (20000));
    // At 20000 bytes a second the 20000-byte archive takes about a second, long enough for the
    // second perform below to find the first still running.
    setFaults (R"({ "archive": { "bytesPerSecond": 20000 } })");

    RecordingListener listener;
    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());
    wrapper.addListener (&listener);
    wrapper.setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));

    ASSERT_TRUE (wrapper.perform());
    EXPECT_FALSE (wrapper.perform());
    ASSERT_TRUE (listener.waitForFinish());
    ASSERT_TRUE (wrapper.waitForThreadToExit (20000));
    EXPECT_EQ (listener.started, 1);
}

TEST_F (cURLWrapperServer, ResumesFromOffsetsBeyondTwoGigabytes)
{
    setArchive ("Setup.zip", makeRandomData (1000));

    RecordingListener listener;
    cURLWrapper wrapper;
    ASSERT_TRUE (wrapper.init());
    wrapper.addListener (&listener);
    wrapper.setStringOption (CURLOPT_URL, UpdateServer::getDownloadUrl ("Setup"));

    // 5000000000 is past both 2^31 and 2^32, so the Range header comes out right only if the
    // offset is never cut to 32 bits.
    const juce::int64 offset = 5000000000;
    ASSERT_TRUE (wrapper.setResumeFrom (offset));
    ASSERT_TRUE (wrapper.perform());
    ASSERT_TRUE (listener.waitForFinish());

    EXPECT_EQ (getRequestedRanges(), juce::StringArray ("bytes=5000000000-"));
}
