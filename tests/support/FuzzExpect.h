#pragma once

#include <cstdio>
#include <cstdlib>

/** Stops the fuzzer when a reader breaks a promise its header makes, so that the input is kept
    as a finding like a crash.
*/
inline void fuzzExpect (bool holds, const char* promise)
{
    if (! holds)
    {
        std::fprintf (stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}
