#include "release/CueSheet.h"

#include <gtest/gtest.h>

#include <malloc.h>

using namespace juce;

// libcue hands over the sheet it read, which is then ours to free. The leak checks cannot see a
// failure to: they let through what libcue's parser leaves when it fails (tests/sanitizers/
// libcue.supp), and that is allocated at the same place. So the heap is weighed around many reads.

#if defined (__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
    size_t getHeapInUse()
    {
       #if defined (__SANITIZE_ADDRESS__)
        return __sanitizer_get_current_allocated_bytes();
       #else
        return mallinfo2().uordblks;
       #endif
    }
}

TEST (CueSheetHeap, ReadSheetsLeaveNothingBehind)
{
    const std::string text = "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    ISRC GBABC2400001\n    INDEX 01 00:00:00\n"
                             "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    ISRC GBABC2400002\n    INDEX 01 00:00:00\n";
    const MemoryBlock bytes (text.data(), text.size());
    const File folder ("/deliveries/album");

    // The first read leaves what libcue's scanner keeps for good.
    ASSERT_EQ (CueSheet::parse (bytes, folder).rows.size(), 2u);
    const auto before = getHeapInUse();

    // Each sheet that libcue reads here takes more than 2 KiB: a leak of 200 of them stands out.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (CueSheet::parse (bytes, folder).rows.size(), 2u);

    const auto after = getHeapInUse();
    EXPECT_LT (after, before + 64 * 1024) << "the heap grew by " << (after - before) << " bytes";
}
