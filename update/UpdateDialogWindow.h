#pragma once

#include "update/UpdateDialog.h"

/** The "Check Update" window around an UpdateDialog (not owned). While a download runs, neither its
    close button, nor Escape, nor the system's request to close it closes the window.
*/
class UpdateDialogWindow  : public juce::DialogWindow
{
public:
    explicit UpdateDialogWindow (UpdateDialog& dialog);
    ~UpdateDialogWindow() override;

    void closeButtonPressed() override;

    /** The framework's dialog would hide itself on Escape without asking closeButtonPressed. */
    bool escapeKeyPressed() override;

private:
    UpdateDialog& dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialogWindow)
};
