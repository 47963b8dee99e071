// SPDX-License-Identifier: MIT
#include "platform/ui/Help.h"

#include <QDir>
#include <QFileInfo>

namespace ralvo::ui {
namespace {

// Holds the help folder and the help window's closer for the whole program, and picks a page by
// looking on disk at each call.
QString& folderSlot() {
  static QString folder;
  return folder;
}

std::function<void()>& closerSlot() {
  static std::function<void()> closer;
  return closer;
}

}  // namespace

void closeHelpWindow() {
  if (closerSlot()) closerSlot()();
}

void setHelpWindowCloser(std::function<void()> closer) {
  closerSlot() = std::move(closer);
}

QString helpFolder() {
  return folderSlot();
}

void setHelpFolder(const QString& folder) {
  folderSlot() = folder;
}

QString helpPagePath(const QString& helpFolder, int context) {
  // QDir takes an empty path as the working folder, so pages lying there could be picked by
  // chance.
  if (helpFolder.isEmpty()) return {};
  const QDir dir(helpFolder);
  const QString own = dir.filePath(QString::number(context) + QStringLiteral(".html"));
  // Context 12 needs a file 12.html; a folder of that name does not count.
  if (QFileInfo(own).isFile()) return own;
  const QString general = dir.filePath(QStringLiteral("yleinen.html"));
  if (QFileInfo(general).isFile()) return general;
  return {};
}

}  // namespace ralvo::ui
