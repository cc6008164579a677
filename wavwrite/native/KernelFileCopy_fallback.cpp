/*
 * Without a kernel copy on these systems, every copy call answers refused with nothing copied.
 */
#include "wavwrite/KernelFileCopy.h"

#if ! JUCE_LINUX && ! JUCE_WINDOWS

using namespace juce;

struct KernelFileCopy::OpenFiles {};

KernelFileCopy::KernelFileCopy (const File&, FileOutputStream&) {}
KernelFileCopy::~KernelFileCopy() = default;

KernelFileCopy::Step KernelFileCopy::copy (int64, int64, int64)
{
    return { Status::refused, 0 };
}

#endif
