#pragma once

#include "update/cURLWrapper.h"

/** What an update download accepts. */
struct UpdateDownloadLimits
{
    /** Larger archives are refused: the server's resume offsets are signed 32-bit values. */
    juce::int64 maxBytes = (juce::int64) 2 << 30;

    /** An attempt slower than this for lowSpeedSeconds fails (libcurl's low-speed limit), so
        that a server that drips keeps no download open for hours.
    */
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 60;
};

/** Downloads an update archive with up to three attempts, the later ones resuming where the
    file stopped. Runs on the calling juce::Thread, which a transfer's end wakes up; asking that
    thread to exit (and waking it) cancels the download.
*/
class UpdateDownload  : private cURLListener
{
public:
    /** What the download shows; called on the download's thread and on the transfer thread. */
    class Feedback
    {
    public:
        virtual ~Feedback() = default;

        virtual void setStatus (const juce::String& text) = 0;

        /** 0 to 1, or negative while the size is not known. */
        virtual void setProgress (double fraction, juce::Thread& caller) = 0;

        /** A failure that needs the user's attention before the download gives up. */
        virtual void showError (const juce::String& text) = 0;
    };

    static constexpr int maxAttempts = 3;

    using Limits = UpdateDownloadLimits;

    UpdateDownload (juce::Thread& downloadThread, Feedback& feedback, Limits limits = {});

    /** Fetches url into archive. True when the archive is complete; on any failure (and on a
        cancel) nothing of it is left.
    */
    bool run (const juce::String& url, const juce::File& archive);

private:
    bool runAttempts (const juce::String& url, const juce::File& archive);
    bool setOptions (cURLWrapper& wrapper, const juce::String& url);

    /** After a transfer without libcurl error: true when the server sent the archive. Otherwise
        shows why and deletes what arrived.
    */
    bool checkAnswer (cURLWrapper& wrapper, const juce::File& archive, juce::int64 resumeOffset);

    void transferStarted() override;
    void transferFinished (bool failed) override;
    int transferProgress (cURLWrapper* wrapper, double downloadTotal, double downloaded,
                          double uploadTotal, double uploaded) override;
    size_t writeData (const void* data, size_t size, size_t count, cURLWrapper* wrapper) override;
    size_t readData (void* buffer, size_t size, size_t count, cURLWrapper* wrapper) override;
    size_t headerData (const void* data, size_t size, size_t count, cURLWrapper* wrapper) override;

    juce::Thread& thread;
    Feedback& feedback;
    const Limits limits;
    std::atomic<bool> tooLarge { false };
    std::atomic<int> transferResult { -1 };
    std::atomic<bool> transferEnded { false };
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE (UpdateDownload)
};
