/*
 * On platforms other than Windows, marking the running instance does nothing.
 */
#include "app/RunningInstanceMark.h"

#if ! JUCE_WINDOWS

void markInstanceRunning()
{
}

#endif
