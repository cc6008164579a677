#include "cli/RecoverCommand.h"

#include "release/InterruptedReleases.h"

using namespace juce;

namespace
{
    bool settleAndSay (const File& folder, std::ostream& stream)
    {
        bool allSettled = true;

        for (const auto& release : settleInterruptedReleases (folder))
        {
            stream << release.message << std::endl;
            allSettled = allSettled && release.settled;
        }

        return allSettled;
    }
}

ExitStatus runRecover (const File& folder, std::ostream& out)
{
    return settleAndSay (folder, out) ? exitSuccess : exitFailure;
}

void settleBeforeSaving (std::ostream& err)
{
    // A release that stays unsettled keeps its journal; this one saves all the same.
    settleAndSay ({}, err);
}
