// SPDX-License-Identifier: MIT
#pragma once
// The message box drawn with widgets: the presenter behind ui::showMessage.

#include "platform/ui/MessageBox.h"

namespace ralvo::ui {

// Shows the box modally and returns the button pressed.
int showMessageDialog(const Message& message);

// Keeps, from now on, the window the user worked in last: the owner of a
// box asked just after a dialog closed, when no window is active.
void followActiveWindows();

}  // namespace ralvo::ui
