/*
 * Decides at start-up whether to read the update feed. Checks must be exactly "1", and the stored
 * time must be more than one day old.
 */
#include "update/UpdateCheckDecision.h"

#include <cstdlib>

using namespace juce;

int64 parseLastCheckedMillis (const String& text)
{
    return static_cast<int64> (std::strtoll (text.toRawUTF8(), nullptr, 10));
}

UpdateCheckDecision decideUpdateCheck (const String& checkUpdates, const String& lastChecked, int64 nowMillis)
{
    if (checkUpdates != "1")
        return UpdateCheckDecision::checksOff;

    constexpr int64 oneDayMillis = 86400000;
    // Example: now 100000000, last 13000000: 13000000 < 13600000, so runCheck.
    const auto last = parseLastCheckedMillis (lastChecked);

    // Compared as "last < now - day" so that extreme stored values cannot overflow.
    if (nowMillis > std::numeric_limits<int64>::min() + oneDayMillis && last < nowMillis - oneDayMillis)
        return UpdateCheckDecision::runCheck;

    return UpdateCheckDecision::notDue;
}
