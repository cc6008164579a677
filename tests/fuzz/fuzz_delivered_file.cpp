// The check of one delivered file, as verify and the album window's Verify… run it.
#include "release/DeliveredFileCheck.h"
#include "tests/support/FuzzExpect.h"
#include "tests/support/FuzzInput.h"
#include "wavwrite/IsrcCode.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto check = DeliveredFileCheck::check (writeFuzzInput (data, size, "delivered.wav"));

    fuzzExpect (check.code.isEmpty() || isValidIsrc (check.code), "the file's code is empty or valid");
    fuzzExpect (! check.passed() || (check.codes.has_value() && check.code.isNotEmpty()), "a file that passes carries a valid code");

    return 0;
}
