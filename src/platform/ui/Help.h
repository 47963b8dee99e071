// SPDX-License-Identifier: MIT
#pragma once
// Where the program's help pages are. The help window of the forms library
// shows them (platform/ui/forms/HelpWindow.h).

#include <QString>
#include <functional>

namespace ralvo::ui {

QString helpFolder();
void setHelpFolder(const QString& folder);

// The page for a context: "<context>.html" when it exists, else the general
// page "yleinen.html", else an empty text.
QString helpPagePath(const QString& helpFolder, int context);

// Closes the help window when one is open (the forms library installs the
// closer; without one there is no window to close).
void closeHelpWindow();
void setHelpWindowCloser(std::function<void()> closer);

}  // namespace ralvo::ui
