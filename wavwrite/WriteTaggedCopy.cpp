/*
 * Runs the job's steps in order, each only after the previous one succeeded, and returns the first
 * failed Result; finish runs only once the audio has been copied.
 */
#include "wavwrite/WriteTaggedCopy.h"

using namespace juce;

Result writeTaggedCopy (const File& source,
                        const File& destination,
                        const String& code,
                        UnreplacedCopy unreplacedCopy,
                        const std::function<void (double)>& reportProgress,
                        const std::function<bool()>& shouldStop)
{
    TaggedCopyJob job (source, code);
    auto result = job.prepare();

    if (result.wasOk())
        result = job.createTemporaryFile (destination);

    if (result.wasOk())
        result = job.copy (reportProgress, shouldStop);

    return result.wasOk() ? job.finish (unreplacedCopy) : result;
}
