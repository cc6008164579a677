#pragma once

#include <cstddef>

class cURLWrapper;

/** Receives the course of a cURLWrapper's transfers, always on the wrapper's own thread.

    Every registered listener hears transferStarted and transferFinished; only the first
    one takes part in progress and data. A listener must outlive the wrapper's transfers,
    and is never deleted through this interface.
*/
class cURLListener
{
public:
    /** A transfer is about to run. */
    virtual void transferStarted() = 0;

    /** The transfer has ended; when it failed, the wrapper's last error holds libcurl's text. */
    virtual void transferFinished (bool failed) = 0;

    /** Totals are 0 until libcurl knows them. Anything but 0 aborts the transfer. */
    virtual int transferProgress (cURLWrapper* wrapper, double downloadTotal, double downloaded,
                                  double uploadTotal, double uploaded) = 0;

    /** Must return size * count to accept the bytes; anything else fails the transfer. */
    virtual size_t writeData (const void* data, size_t size, size_t count, cURLWrapper* wrapper) = 0;

    /** Fills the buffer with up to size * count bytes; returns how many, 0 at the end of the
        data, or CURL_READFUNC_ABORT.
    */
    virtual size_t readData (void* buffer, size_t size, size_t count, cURLWrapper* wrapper) = 0;

    /** One received header line, not zero-terminated; returns as writeData does. */
    virtual size_t headerData (const void* data, size_t size, size_t count, cURLWrapper* wrapper) = 0;

protected:
    ~cURLListener() = default;
};
