#pragma once

#include <juce_core/juce_core.h>

/** Creates a file only where nothing has its name, in one call of the system's: O_EXCL on Linux,
    CREATE_NEW on Windows. Whatever lies under the name (a file, a folder, a link, even one that
    points nowhere) is neither opened nor followed, and a file that appears there in the meantime
    makes the call fail rather than be truncated. So a file created this way is always one of ours.
*/
namespace ExclusiveFile
{
    enum class Outcome
    {
        created,    // the file exists now, empty, with the usual permissions
        nameTaken,  // something already has the name; nothing was touched
        failed      // the system refused for another reason
    };

    struct Creation
    {
        Outcome outcome;
        juce::String reason;    // the system's, for failed, as it reads inside a sentence of ours
    };

    Creation create (const juce::File& file);
}
