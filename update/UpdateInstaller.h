#pragma once

#include "update/VerifiedUpdateArchive.h"

/** Unpacks a verified update archive into folder and starts the installer inside it. True once
    the installer has started; then its files must stay where they are while it runs.
*/
bool installUpdate (const VerifiedUpdateArchive& archive, const juce::File& folder);
