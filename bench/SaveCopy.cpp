// Saves a tagged copy without the window, the way the benchmark times it:
//     corvana_save_copy SOURCE DESTINATION CODE
#include "wavwrite/WriteTaggedCopy.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: corvana_save_copy SOURCE DESTINATION CODE\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto result = writeTaggedCopy (cwd.getChildFile (argv[1]), cwd.getChildFile (argv[2]), argv[3],
                                         UnreplacedCopy::remove);

    if (result.failed())
        std::cerr << result.getErrorMessage() << "\n";

    return result.wasOk() ? 0 : 1;
}
