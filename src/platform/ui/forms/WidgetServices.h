#pragma once
// Installs the widget side of the core's interfaces: the message box, the
// beep, the hourglass pointer and the help button of boxes. Called once at
// start-up (main.cpp) and by the forms tests.

namespace ralvo::ui {

void installWidgetServices();

}  // namespace ralvo::ui
