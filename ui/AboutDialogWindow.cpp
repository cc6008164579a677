/*
 * Gives the About window's destructor its out-of-line definition.
 */
#include "ui/AboutDialogWindow.h"

AboutDialogWindow::~AboutDialogWindow() = default;
