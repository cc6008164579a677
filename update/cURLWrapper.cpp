/*
 * Runs libcurl easy transfers on a juce::Thread. init sets up one handle whose static callbacks
 * get this wrapper as user data and pass each call to the first listener. perform starts the
 * thread, whose run calls curl_easy_perform and then tells every listener the outcome.
 * transferReported is shared by the caller and the thread: it is false from perform until the
 * outcome is reported, and the thread's exit flag makes each callback abort.
 */
#include "update/cURLWrapper.h"

#include "update/OpenSslSetup.h"
#include "update/SystemTrustStore.h"

using namespace juce;

cURLWrapper::cURLWrapper()
    : Thread ("cURL thread")
{
}

cURLWrapper::~cURLWrapper()
{
    // The exit signal makes the progress callback abort a transfer that is still running.
    signalThreadShouldExit();
    // The wait has no timeout, so destruction blocks until run has returned, and only then is the
    // handle freed.
    notify();
    waitForThreadToExit (-1);

    if (handle != nullptr)
        curl_easy_cleanup (handle);
}

bool cURLWrapper::init()
{
    if (! initialiseOpenSslWithoutConfiguration())
    {
        lastError = "OpenSSL could not be initialised";
        return false;
    }

    curl_global_init (CURL_GLOBAL_ALL);

    handle = curl_easy_init();

    if (handle == nullptr)
        return false;

    // A failing option stops the chain, with libcurl's text left in lastError. NOPROGRESS set to 0
    // is what makes libcurl call progressCallback, where an exit request aborts. Each DATA option
    // hands this wrapper to its callback.
    return check (curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L))
        && check (curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, progressCallback))
        && check (curl_easy_setopt (handle, CURLOPT_XFERINFODATA, this))
        && check (curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, writeCallback))
        && check (curl_easy_setopt (handle, CURLOPT_WRITEDATA, this))
        && check (curl_easy_setopt (handle, CURLOPT_READFUNCTION, readCallback))
        && check (curl_easy_setopt (handle, CURLOPT_READDATA, this))
        && check (curl_easy_setopt (handle, CURLOPT_HEADERFUNCTION, headerCallback))
        && check (curl_easy_setopt (handle, CURLOPT_HEADERDATA, this))
        && check (useSystemTrustStore (handle));
}

bool cURLWrapper::check (CURLcode code)
{
    if (code == CURLE_OK)
        return true;

    lastError = curl_easy_strerror (code);
    return false;
}

bool cURLWrapper::setOption (int option, long value)
{
    return check (curl_easy_setopt (handle, static_cast<CURLoption> (option), value));
}

bool cURLWrapper::setStringOption (int option, const String& value)
{
    return check (curl_easy_setopt (handle, static_cast<CURLoption> (option), value.toRawUTF8()));
}

bool cURLWrapper::setResumeFrom (int64 offset)
{
    return check (curl_easy_setopt (handle, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t> (offset)));
}

void cURLWrapper::addListener (cURLListener* listener)
{
    const ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

bool cURLWrapper::perform()
{
    // True only between transfers: it is cleared here and set again by notifyFinished, or below
    // when the thread fails to start.
    if (! transferReported)
    {
        lastError = "A transfer is already running";
        return false;
    }

    // The previous transfer's thread may still be returning from run(): let it end, so
    // that this call leads to exactly one new transfer.
    waitForThreadToExit (-1);
    transferReported = false;

    if (startThread())
        return true;

    transferReported = true;
    lastError = "The transfer thread could not be started";
    return false;
}

String cURLWrapper::getLastError() const
{
    return lastError;
}

bool cURLWrapper::getContentType (String& result)
{
    const char* contentType = nullptr;

    if (! check (curl_easy_getinfo (handle, CURLINFO_CONTENT_TYPE, &contentType)))
        return false;

    // libcurl gives null when no Content-Type header arrived; that counts as success with an empty
    // string.
    result = contentType != nullptr ? String (CharPointer_UTF8 (contentType)) : String();
    return true;
}

bool cURLWrapper::getResponseCode (long& result)
{
    return check (curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &result));
}

void cURLWrapper::run()
{
    // Reached when init failed or was never called; listeners then hear transferFinished without
    // transferStarted.
    if (handle == nullptr)
    {
        lastError = "CURL not initialized";
        notifyFinished (true);
        return;
    }

    for (auto* listener : listeners)
        listener->transferStarted();

    const auto result = curl_easy_perform (handle);

    // An abort by this wrapper's own callbacks also ends up here as a failure.
    if (result != CURLE_OK)
        lastError = curl_easy_strerror (result);

    notifyFinished (result != CURLE_OK);
}

void cURLWrapper::notifyFinished (bool failed)
{
    transferReported = true;

    for (auto* listener : listeners)
        listener->transferFinished (failed);
}

cURLListener* cURLWrapper::getFirstListener() const
{
    // Works on a copy of the array; the first non-null entry is the only listener that takes part
    // in progress and data.
    const auto copy = listeners;

    for (auto* listener : copy)
        if (listener != nullptr)
            return listener;

    return nullptr;
}

//==============================================================================
int cURLWrapper::progressCallback (void* user, curl_off_t downloadTotal, curl_off_t downloaded,
                                   curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto* wrapper = static_cast<cURLWrapper*> (user);

    // Any non-zero return aborts the transfer; with no listener there is nothing to report
    // progress to, so it aborts too.
    if (wrapper == nullptr || wrapper->threadShouldExit())
        return -1;

    if (auto* listener = wrapper->getFirstListener())
        return listener->transferProgress (wrapper, (double) downloadTotal, (double) downloaded,
                                           (double) uploadTotal, (double) uploaded);

    return -1;
}

size_t cURLWrapper::writeCallback (char* data, size_t size, size_t count, void* user)
{
    auto* wrapper = static_cast<cURLWrapper*> (user);

    // Returning 0 where size * count bytes were offered makes libcurl fail the transfer; this
    // happens on exit and when there is no listener.
    if (wrapper == nullptr || wrapper->threadShouldExit())
        return 0;

    if (auto* listener = wrapper->getFirstListener())
        return listener->writeData (data, size, count, wrapper);

    return 0;
}

size_t cURLWrapper::readCallback (char* buffer, size_t size, size_t count, void* user)
{
    auto* wrapper = static_cast<cURLWrapper*> (user);

    if (wrapper == nullptr)
        return 0;

    // For a read, 0 would only end the upload, so an exit request needs the explicit abort code.
    if (wrapper->threadShouldExit())
        return CURL_READFUNC_ABORT;

    if (auto* listener = wrapper->getFirstListener())
        return listener->readData (buffer, size, count, wrapper);

    return 0;
}

size_t cURLWrapper::headerCallback (char* data, size_t size, size_t count, void* user)
{
    auto* wrapper = static_cast<cURLWrapper*> (user);

    if (wrapper == nullptr || wrapper->threadShouldExit())
        return 0;

    if (auto* listener = wrapper->getFirstListener())
        return listener->headerData (data, size, count, wrapper);

    return 0;
}
