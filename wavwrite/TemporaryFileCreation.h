#pragma once

#include <juce_core/juce_core.h>

/** The file a copy is written to before it takes the destination's name, created empty beside the
    destination: named after it with "_temp.wav" (Take.WAV -> Take_temp.wav), or, when anything
    already has that name or it is reserved, the first of Take_temp_2.wav, Take_temp_3.wav, ... that
    can be created (numberedNameBeside). Each name is created only where nothing has it
    (ExclusiveFile), so whatever lies under it, the opened file or a file the user named so, is
    never opened, followed or removed.
*/
struct TemporaryFileCreation
{
    juce::File file;        // the file created; otherwise the name whose creation failed
    bool created = false;
    juce::String reason;    // why it failed, as the system said; may be empty
};

/** Names that isReserved() answers true for are skipped even where no file has them yet: other
    copies' destinations. Without it, no name is reserved.
*/
TemporaryFileCreation createTemporaryFileBeside (const juce::File& destination,
                                                 const std::function<bool (const juce::File&)>& isReserved);
