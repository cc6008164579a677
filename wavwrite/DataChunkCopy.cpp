#include "wavwrite/DataChunkCopy.h"

#include "wavfile/FileBytes.h"
#include "wavwrite/KernelFileCopy.h"

using namespace juce;

CopyOutcome copyDataBytes (const File& source, int64 sourceOffset, int64 numBytes,
                           FileOutputStream& destination,
                           const std::function<void (double)>& reportProgress,
                           const std::function<bool()>& shouldStop,
                           DataCopyRoute route)
{
    const auto destinationStart = destination.getPosition();
    std::unique_ptr<KernelFileCopy> kernel;

    if (route == DataCopyRoute::kernelWherePossible)
        kernel = std::make_unique<KernelFileCopy> (source, destination);

    std::unique_ptr<FileInputStream> input;
    HeapBlock<char> buffer;

    const auto copyThroughStreams = [&] (int64 start, int64 count)
    {
        if (input == nullptr)
        {
            input = std::make_unique<FileInputStream> (source);
            buffer.malloc ((size_t) copyStepBytes);

            if (input->failedToOpen()
                 || ! input->setPosition (sourceOffset + start)
                 || ! destination.setPosition (destinationStart + start))
                return false;
        }

        // A source that shrinks during the save ends it, rather than filling the copy with silence.
        return input->read (buffer, (int) count) == (int) count && destination.write (buffer, (size_t) count);
    };

    // The kernel copies whole pages fastest, and shares only whole blocks. Where the audio starts at
    // the same offset within a block in both files, the first copy starts at the source's block
    // boundary, and the destination's bytes before the audio (its own header) are put back after it.
    constexpr auto blockSize = KernelFileCopy::blockSize;
    const auto sharedLead = sourceOffset % blockSize;
    const auto leadBytes = destinationStart % blockSize == sharedLead && destinationStart >= sharedLead ? sharedLead : 0;
    MemoryBlock lead;

    if (kernel != nullptr && leadBytes > 0
         && ! readFileBytes (destination.getFile(), destinationStart - leadBytes, (size_t) leadBytes, lead))
        return CopyOutcome::failed;

    const auto copyStep = [&] (int64 start, int64 count)
    {
        for (int64 done = 0; kernel != nullptr && done < count;)
        {
            const auto firstStep = start + done == 0;
            const auto extra = firstStep ? leadBytes : 0;
            const auto to = destinationStart + start + done - extra;
            const auto remaining = extra + count - done;

            // Up to the destination's next aligned position first; from there on every copy is aligned.
            const auto misalignment = to % KernelFileCopy::writeAlignment;
            const auto wanted = misalignment != 0 ? jmin (remaining, KernelFileCopy::writeAlignment - misalignment) : remaining;
            const auto step = kernel->copy (sourceOffset + start + done - extra, to, wanted);

            if (step.status == KernelFileCopy::Status::failed)
                return false;

            // The source ended early: it shrank during the save.
            if (step.status == KernelFileCopy::Status::copied && step.numCopied == 0)
                return false;

            if (extra > 0 && step.numCopied > 0
                 && ! (destination.setPosition (destinationStart - extra) && destination.write (lead.getData(), lead.getSize())))
                return false;

            done += jmax ((int64) 0, step.numCopied - extra);

            // Refused, or a first step that came out short: the streams copy the rest.
            if (step.status == KernelFileCopy::Status::refused || (firstStep && step.numCopied < wanted))
                kernel.reset();

            if (done == count)
                return true;

            if (kernel == nullptr)
                return copyThroughStreams (start + done, count - done);
        }

        return copyThroughStreams (start, count);
    };

    // Steps end on the destination's step boundaries, which are also block boundaries of the source
    // where the two share their offsets within a block.
    const auto outcome = copyInSteps (numBytes, copyStepBytes, copyStep, reportProgress, shouldStop,
                                      copyStepBytes - destinationStart % copyStepBytes);

    if (outcome == CopyOutcome::completed && ! destination.setPosition (destinationStart + numBytes))
        return CopyOutcome::failed;

    return outcome;
}
