#pragma once

#include "update/cURLListener.h"

#include <juce_core/juce_core.h>
#include <curl/curl.h>

#include <atomic>

/** One libcurl easy transfer at a time, run on a thread of its own ("cURL thread").

    Call init, register the listeners, set the options, then perform once per attempt and
    wait for transferFinished before reading the response code or content type. Options stay
    on the handle from one transfer to the next. Destroying the wrapper aborts a running
    transfer and waits for its thread to end.
*/
class cURLWrapper  : public juce::Thread
{
public:
    cURLWrapper();
    ~cURLWrapper() override;

    /** Creates the easy handle and hands it this wrapper's callbacks. */
    bool init();

    bool setOption (int option, long value);
    bool setStringOption (int option, const juce::String& value);

    /** Byte offset to start the next transfer from; 64-bit, so archives over 2 GiB resume too. */
    bool setResumeFrom (juce::int64 offset);

    /** Registers a listener once; listeners must be added before the first perform. */
    void addListener (cURLListener* listener);

    /** Starts one transfer and returns at once; the outcome arrives through transferFinished.
        Fails while the previous transfer has not yet been reported as finished.
    */
    bool perform();

    juce::String getLastError() const;
    bool getContentType (juce::String& result);
    bool getResponseCode (long& result);

    void run() override;

    // Set by the user before each transfer and used by the listeners; not owned.
    juce::InputStream* inputStream = nullptr;
    juce::OutputStream* outputStream = nullptr;

private:
    cURLListener* getFirstListener() const;

    static int progressCallback (void* user, curl_off_t downloadTotal, curl_off_t downloaded,
                                 curl_off_t uploadTotal, curl_off_t uploaded);
    static size_t writeCallback (char* data, size_t size, size_t count, void* user);
    static size_t readCallback (char* buffer, size_t size, size_t count, void* user);
    static size_t headerCallback (char* data, size_t size, size_t count, void* user);

    void notifyFinished (bool failed);
    bool check (CURLcode code);

    juce::CriticalSection listenerLock;
    CURL* handle = nullptr;
    juce::String lastError;
    juce::Array<cURLListener*> listeners;
    std::atomic<bool> transferReported { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (cURLWrapper)
};
