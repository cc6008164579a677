#include "update/UpdateDownload.h"

#include "update/UpdateServer.h"

using namespace juce;

namespace
{
    constexpr size_t fileBufferSize = 32768;

    // The beginning of what a wrong answer left in the file (usually an HTML page) is enough
    // for the status line, however large the answer was.
    constexpr size_t firstLineLimit = 4096;

    String readFirstLine (const File& file)
    {
        MemoryBlock start;
        FileInputStream stream (file);

        if (stream.openedOk())
            stream.readIntoMemoryBlock (start, (ssize_t) firstLineLimit);

        return String::createStringFromData (start.getData(), (int) start.getSize())
                   .upToFirstOccurrenceOf ("\n", false, false)
                   .trim();
    }

    bool isAcceptedResponse (long code, int64 resumeOffset)
    {
        // A resumed request is answered with the rest of the file, as 206 Partial Content.
        return code == 200 || (code == 206 && resumeOffset > 0);
    }
}

UpdateDownload::UpdateDownload (Thread& downloadThread, Feedback& feedbackToUse, Limits limitsToKeep)
    : thread (downloadThread), feedback (feedbackToUse), limits (limitsToKeep)
{
}

bool UpdateDownload::run (const String& url, const File& archive)
{
    const auto complete = runAttempts (url, archive);

    // Whatever stopped the download, no part of the archive is left that could pass for all of it.
    if (! complete)
        archive.deleteFile();

    return complete;
}

bool UpdateDownload::setOptions (cURLWrapper& wrapper, const String& url)
{
    // An option that can't be set would leave the transfer less guarded than it must be.
    return wrapper.setStringOption (CURLOPT_ACCEPT_ENCODING, "")
        && wrapper.setOption (CURLOPT_CONNECTTIMEOUT, 60)
        && wrapper.setOption (CURLOPT_TIMEOUT, 28800)
        && wrapper.setOption (CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond)
        && wrapper.setOption (CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds)
        && wrapper.setOption (CURLOPT_FOLLOWLOCATION, 1)
        && wrapper.setStringOption (CURLOPT_PROTOCOLS_STR, UpdateServer::protocols)
        && wrapper.setStringOption (CURLOPT_REDIR_PROTOCOLS_STR, UpdateServer::protocols)
        && wrapper.setOption (CURLOPT_MAXREDIRS, UpdateServer::maxRedirects)
        && wrapper.setOption (CURLOPT_UPLOAD, 0)
        && wrapper.setOption (CURLOPT_NOBODY, 0)
        && wrapper.setOption (CURLOPT_HEADER, 0)
        && wrapper.setStringOption (CURLOPT_URL, url);
}

bool UpdateDownload::runAttempts (const String& url, const File& archive)
{
    auto wrapper = std::make_unique<cURLWrapper>();

    if (! wrapper->init())
    {
        feedback.showError (wrapper->getLastError());
        return false;
    }

    wrapper->addListener (this);
    cancelled = false;
    tooLarge = false;
    feedback.setStatus ("Connecting to server...");

    if (! setOptions (*wrapper, url))
    {
        feedback.setStatus (wrapper->getLastError());
        return false;
    }

    for (int attempt = 1; attempt <= maxAttempts; ++attempt)
    {
        auto stream = std::make_unique<FileOutputStream> (archive, fileBufferSize);

        // Downloading into nowhere would end in a "complete" archive that does not exist.
        if (! stream->openedOk())
        {
            feedback.setStatus (stream->getStatus().getErrorMessage());
            return false;
        }

        // Every download starts from the beginning, whatever an earlier one left in the file.
        if (attempt == 1 && (! stream->setPosition (0) || stream->truncate().failed()))
        {
            feedback.setStatus ("The file " + archive.getFullPathName() + " cannot be written");
            return false;
        }

        wrapper->outputStream = stream.get();
        wrapper->inputStream = nullptr;

        const auto resumeOffset = attempt == 1 ? (int64) 0 : archive.getSize();

        if (attempt == 1)
            feedback.setStatus ("Downloading file " + archive.getFileName());
        else
            feedback.setStatus ("Resuming download of file " + archive.getFileName() + ", attempt "
                                + String (attempt) + " of " + String (maxAttempts));

        if (! wrapper->setResumeFrom (resumeOffset))
        {
            feedback.setStatus (wrapper->getLastError());
            return false;
        }

        transferResult = -1;
        transferEnded = false;

        if (! wrapper->perform())
        {
            feedback.setStatus (wrapper->getLastError());
            return false;
        }

        // The thread's wake-up event may still hold a wake-up from an earlier download (a
        // cancelled transfer reports its end after the wait was over), so wake-ups alone prove nothing.
        while (! transferEnded && ! thread.threadShouldExit())
            thread.wait (-1);

        if (thread.threadShouldExit())
        {
            // The stream may only close once the transfer thread can no longer write to it.
            cancelled = true;
            wrapper.reset();
            return false;
        }

        if (tooLarge)
        {
            feedback.setStatus ("The update is larger than " + File::descriptionOfSizeInBytes (limits.maxBytes)
                                + "; the download was stopped.");
            return false;
        }

        if (transferResult == -1)
        {
            feedback.setStatus (wrapper->getLastError());
            stream.reset();
            continue;
        }

        stream.reset();

        return checkAnswer (*wrapper, archive, resumeOffset);
    }

    return false;
}

bool UpdateDownload::checkAnswer (cURLWrapper& wrapper, const File& archive, int64 resumeOffset)
{
    long responseCode = 0;

    if (! wrapper.getResponseCode (responseCode))
    {
        feedback.setStatus (wrapper.getLastError());
        return false;
    }

    if (! isAcceptedResponse (responseCode, resumeOffset))
    {
        feedback.setStatus ("Server replied with response code " + String (responseCode));
        return false;
    }

    String contentType;

    if (! wrapper.getContentType (contentType))
    {
        feedback.setStatus (wrapper.getLastError());
        return false;
    }

    if (! contentType.containsIgnoreCase ("application/download"))
    {
        const auto firstLine = archive.existsAsFile() ? readFirstLine (archive) : String();
        feedback.setStatus (firstLine.isNotEmpty() ? firstLine : "Server replied with wrong content type code");
        return false;
    }

    return true;
}

//==============================================================================
void UpdateDownload::transferStarted()
{
}

void UpdateDownload::transferFinished (bool failed)
{
    transferResult = failed ? -1 : 1;
    transferEnded = true;
    thread.notify();
}

int UpdateDownload::transferProgress (cURLWrapper* wrapper, double downloadTotal, double downloaded,
                                      double uploadTotal, double)
{
    if (cancelled)
        return -1;

    // Neither total is known at the start and for answers without a length: the bar then shows
    // that it is busy. The download sends nothing, so the upload totals stay 0.
    feedback.setProgress (downloadTotal > uploadTotal ? downloaded / downloadTotal : -1.0, *wrapper);
    return 0;
}

size_t UpdateDownload::writeData (const void* data, size_t size, size_t count, cURLWrapper* wrapper)
{
    if (cancelled)
        return 0;

    const auto numBytes = size * count;

    if (auto* output = wrapper->outputStream)
    {
        if (numBytes == 0)
            return 0;

        if (output->getPosition() + (int64) numBytes > limits.maxBytes)
        {
            tooLarge = true;
            return 0;
        }

        if (! output->write (data, numBytes))
            return CURL_WRITEFUNC_ERROR;
    }

    return numBytes;
}

size_t UpdateDownload::readData (void*, size_t, size_t, cURLWrapper*)
{
    // The download sends no body.
    return cancelled ? CURL_READFUNC_ABORT : 0;
}

size_t UpdateDownload::headerData (const void*, size_t size, size_t count, cURLWrapper*)
{
    // Nothing in the header lines is used; libcurl itself reads the length and the ranges.
    return cancelled ? 0 : size * count;
}
