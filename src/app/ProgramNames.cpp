// SPDX-License-Identifier: MIT
#include "app/ProgramNames.h"

#include <QGuiApplication>

#include "RalvoVersion.h"

namespace ralvo {

// Passes the program's names and version to QGuiApplication's static setters, which need no
// application object.
void setProgramNames() {
  QGuiApplication::setApplicationName(QStringLiteral("ralvo"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  QGuiApplication::setApplicationVersion(QStringLiteral(RALVO_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(RALVO_APP_ID));
}

}  // namespace ralvo
