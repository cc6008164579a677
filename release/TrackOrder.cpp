/*
 * Computes a release's listing order by sorting indices, leaving the files themselves untouched.
 */
#include "release/TrackOrder.h"

#include <algorithm>
#include <numeric>

using namespace juce;

std::vector<size_t> trackOrder (const Array<File>& files, const std::vector<int>& trackNumbers)
{
    // trackNumbers is read through the same indices as files, so the two sizes must match.
    jassert ((size_t) files.size() == trackNumbers.size());

    std::vector<size_t> order ((size_t) files.size());
    std::iota (order.begin(), order.end(), size_t { 0 });

    // One file without a number would have no place among the numbered ones.
    const auto byTrack = ! trackNumbers.empty()
                      && std::all_of (trackNumbers.begin(), trackNumbers.end(), [] (int number) { return number > 0; });

    // Stable sort over indices that start in given order; e.g. numbers {2, 1, 2} put index 1
    // first, then the two 2s by natural name order.
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b)
    {
        if (byTrack && trackNumbers[a] != trackNumbers[b])
            return trackNumbers[a] < trackNumbers[b];

        return files[(int) a].getFileName().compareNatural (files[(int) b].getFileName()) < 0;
    });

    return order;
}
