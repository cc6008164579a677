// Reads a folder as the album window opens it: the folder's .wav files, and what each row shows of
// its file (format, length, code, track number). Prints the rows and the time it took.

#include "release/ReleaseOpening.h"
#include "release/TrackSummary.h"

#include <chrono>
#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: album-open-bench FOLDER" << std::endl;
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto opening = ReleaseOpening::open ({ juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])) });
    int numbered = 0;

    for (const auto& row : opening.rows)
    {
        const auto summary = TrackSummary::read (row.source);

        if (summary.problem.isNotEmpty())
        {
            std::cerr << summary.problem << std::endl;
            return 1;
        }

        numbered += summary.trackNumber > 0 ? 1 : 0;
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << opening.rows.size() << " files, " << numbered << " with track numbers, " << elapsed.count() << " s" << std::endl;
    return opening.problem.isEmpty() ? 0 : 1;
}
