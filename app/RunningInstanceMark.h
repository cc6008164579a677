#pragma once

#include <juce_core/juce_core.h>

/** Lets the setup program tell, until this process ends, that the application runs, whichever user
    runs it in whichever session: the setup waits for every instance to end before it replaces the
    programs. On Windows this is the named mutex Global\Quorvex.Corvana.Running, which
    packaging/windows/corvana.nsi looks for. Elsewhere a package manager replaces the files of a
    running program without harm, and this does nothing.
*/
void markInstanceRunning();
