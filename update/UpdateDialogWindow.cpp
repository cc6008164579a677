#include "update/UpdateDialogWindow.h"

#include "ui/Palette.h"

using namespace juce;

UpdateDialogWindow::UpdateDialogWindow (UpdateDialog& dialogToShow)
    : DialogWindow ("Check Update", Palette::dialogWindowGrey, true, true),
      dialog (dialogToShow)
{
    setTitleBarButtonsRequired (DocumentWindow::closeButton, false);
    setUsingNativeTitleBar (true);
    setSize (430, 440);
    setContentNonOwned (&dialog, true);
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
