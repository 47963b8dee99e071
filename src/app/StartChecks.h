// SPDX-License-Identifier: MIT
#pragma once
// What stops a start before the windows: no display to show them on, and a
// program folder that cannot be made; each told in one Finnish sentence.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ralvo {

// Whether the window system Qt would start on can be reached: the platform
// of "-platform" or $QT_QPA_PLATFORM, else X or Wayland by their variables.
// Checked before the application is built, which ends the program (an
// abort) when it cannot connect.
bool displayReachable(const QStringList& arguments, const QProcessEnvironment& environment);

// The one line printed when it cannot (after "ralvo: ").
QString noDisplayText();

// Why the program folder is not there after its making: the folder named
// with the reason (a file in its way, no permission to make it).
QString programFolderProblem(const QString& folder);

}  // namespace ralvo
