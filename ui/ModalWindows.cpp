/*
 * Counts platform dialogs through scoped markers and adds JUCE's modal components to tell whether
 * any modal window is up.
 */
#include "ui/ModalWindows.h"

using namespace juce;

namespace
{
    int platformDialogsShowing = 0;
}

bool isModalWindowShowing()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return platformDialogsShowing > 0 || ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

ScopedPlatformDialog::ScopedPlatformDialog()
{
    JUCE_ASSERT_MESSAGE_THREAD
    ++platformDialogsShowing;
}

ScopedPlatformDialog::~ScopedPlatformDialog()
{
    --platformDialogsShowing;
}
