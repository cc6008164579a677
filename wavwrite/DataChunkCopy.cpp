#include "wavwrite/DataChunkCopy.h"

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

    const auto copyStep = [&] (int64 start, int64 count)
    {
        for (int64 done = 0; kernel != nullptr && done < count;)
        {
            const auto firstStep = start + done == 0;
            const auto to = destinationStart + start + done;
            const auto remaining = count - done;

            // Up to the destination's next aligned position first; from there on every copy is aligned.
            const auto misalignment = to % KernelFileCopy::writeAlignment;
            const auto wanted = misalignment != 0 ? jmin (remaining, KernelFileCopy::writeAlignment - misalignment) : remaining;
            const auto step = kernel->copy (sourceOffset + start + done, to, wanted);

            if (step.status == KernelFileCopy::Status::failed)
                return false;

            // The source ended early: it shrank during the save.
            if (step.status == KernelFileCopy::Status::copied && step.numCopied == 0)
                return false;

            done += step.numCopied;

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

    // Steps end on the destination's step boundaries, so that every step after the first is aligned.
    const auto outcome = copyInSteps (numBytes, copyStepBytes, copyStep, reportProgress, shouldStop,
                                      copyStepBytes - destinationStart % copyStepBytes);

    if (outcome == CopyOutcome::completed && ! destination.setPosition (destinationStart + numBytes))
        return CopyOutcome::failed;

    return outcome;
}
