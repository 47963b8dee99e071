// SPDX-License-Identifier: MIT
#pragma once
// Installs the widget side of the core's interfaces: the message box, the
// beep, the hourglass pointer and the help button of boxes, keeps dialog
// captions whole, and keeps the memory closed windows free for the windows
// after them. Called once at
// start-up (main.cpp) and by the forms tests.

namespace ralvo::ui {

void installWidgetServices();

// Loads Qt's own Finnish texts (file, print and standard dialogs) from the
// system's Qt translations. No when they are not installed; the dialogs
// then stay in English.
bool installFinnishQtTexts();

}  // namespace ralvo::ui
