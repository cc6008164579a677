#pragma once

#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <unordered_set>

/** libcue 2.2 loses the sheet its parser was building whenever a parse fails (tests/sanitizers/
    libcue.supp), which a fuzzer makes it do all the time. The lost blocks would fill the memory
    limit, and after a thousand inputs that leave more blocks than they free, libFuzzer stops
    checking each input for leaks and checks once at the end, without the input. So while a
    collector lives, it notes the blocks that libcue itself allocates, and when it goes it frees
    those still held: no one can reach them any more. A block that our code or JUCE allocated is
    left alone, and a leak of ours is still found with the input that made it.

    libcue's scanner keeps one block for good, made at its first parse and grown once at its
    second (flex's buffer stack): parse twice before the first collector.
*/
class LibcueLeakCollector
{
public:
    LibcueLeakCollector()
    {
        static const bool installed = [] { blocks().reserve (1 << 14); return __sanitizer_install_malloc_and_free_hooks (noteAllocation, noteRelease) != 0; }();

        if (! installed)
            std::abort();

        collecting = true;
    }

    ~LibcueLeakCollector()
    {
        collecting = false;

        for (const auto* block : blocks())
            if (isLibcuesBlock (block))
                std::free (const_cast<void*> (block));

        blocks().clear();
    }

private:
    static std::unordered_set<const volatile void*>& blocks()
    {
        static std::unordered_set<const volatile void*> held;
        return held;
    }

    // The set's own blocks pass through the hooks as well; they are not noted.
    static void noteAllocation (const volatile void* block, size_t)
    {
        if (collecting && ! inHook)
        {
            inHook = true;
            blocks().insert (block);
            inHook = false;
        }
    }

    static void noteRelease (const volatile void* block)
    {
        if (collecting && ! inHook)
        {
            inHook = true;
            blocks().erase (block);
            inHook = false;
        }
    }

    /** Allocated by a call from libcue's code: the frame above the allocator lies in its module. */
    static bool isLibcuesBlock (const volatile void* block)
    {
        static const void* const libcueBase = moduleBaseOf (dlsym (RTLD_DEFAULT, "cue_parse_string"));
        void* frames[2] {};
        int threadId = 0;

        return __asan_get_alloc_stack (const_cast<void*> (block), frames, 2, &threadId) == 2
                && libcueBase != nullptr && moduleBaseOf (frames[1]) == libcueBase;
    }

    static const void* moduleBaseOf (const void* address)
    {
        Dl_info info {};
        return address != nullptr && dladdr (address, &info) != 0 ? info.dli_fbase : nullptr;
    }

    static inline bool collecting = false;
    static inline bool inHook = false;
};
