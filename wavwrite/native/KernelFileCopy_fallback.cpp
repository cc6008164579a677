#include "wavwrite/KernelFileCopy.h"

#if ! JUCE_LINUX

using namespace juce;

KernelFileCopy::KernelFileCopy (const File&, const File&) {}
KernelFileCopy::~KernelFileCopy() = default;

KernelFileCopy::Step KernelFileCopy::copy (int64, int64, int64)
{
    return { Status::refused, 0 };
}

#endif
