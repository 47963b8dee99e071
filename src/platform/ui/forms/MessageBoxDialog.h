// SPDX-License-Identifier: MIT
#pragma once
// The message box drawn with widgets: the presenter behind ui::showMessage.

#include "platform/ui/MessageBox.h"

namespace ralvo::ui {

// Shows the box modally and returns the button pressed.
int showMessageDialog(const Message& message);

}  // namespace ralvo::ui
