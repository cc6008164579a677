#include "update/UpdateDialogWindow.h"

using namespace juce;

UpdateDialogWindow::UpdateDialogWindow (UpdateDialog& dialogToShow)
    : DialogWindow ("Check Update", Colour (0xFFF0F0F0), true, false),
      dialog (dialogToShow)
{
    setTitleBarButtonsRequired (DocumentWindow::closeButton, false);
    setUsingNativeTitleBar (true);
    setSize (430, 440);
    setContentNonOwned (&dialog, true);

    // Onto the desktop only at its final size: a native window resized while the window manager
    // maps it may keep its first, tiny size.
    addToDesktop();
}

UpdateDialogWindow::~UpdateDialogWindow() = default;

void UpdateDialogWindow::closeButtonPressed()
{
    if (dialog.isIdle())
        setVisible (false);
}

bool UpdateDialogWindow::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}
