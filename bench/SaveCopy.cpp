// Saves a tagged copy without the window, the way the benchmark times it:
//     corvana_save_copy SOURCE DESTINATION CODE
#include "wavwrite/TaggedCopyJob.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: corvana_save_copy SOURCE DESTINATION CODE\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    TaggedCopyJob job (cwd.getChildFile (argv[1]), argv[3]);

    auto result = job.prepare();

    if (result.wasOk())
        result = job.createTemporaryFile (cwd.getChildFile (argv[2]));

    if (result.wasOk())
        result = job.copy ([] (double) {}, [] { return false; });

    if (result.wasOk())
        result = job.finish();

    if (result.failed())
        std::cerr << result.getErrorMessage() << "\n";

    return result.wasOk() ? 0 : 1;
}
