#include "update/UpdateCheck.h"

void checkForUpdates (juce::Component*)
{
}
