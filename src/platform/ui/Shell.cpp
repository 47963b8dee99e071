// SPDX-License-Identifier: MIT
#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ralvo::ui {
namespace {
UrlLauncher& launcherSlot() {
  static UrlLauncher launcher;
  return launcher;
}
}  // namespace

bool isWebAddress(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openWebPage(const QUrl& url) {
  if (!isWebAddress(url)) return false;
  if (launcherSlot()) return launcherSlot()(url);
  return QDesktopServices::openUrl(url);
}

UrlLauncher setUrlLauncher(UrlLauncher launcher) {
  UrlLauncher previous = std::move(launcherSlot());
  launcherSlot() = std::move(launcher);
  return previous;
}

bool moveToTrash(const QString& path) {
  // Without the user's data folder (a new account) the trash falls back to
  // the working folder: the folder is made first, and with it the trash.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!data.isEmpty()) QDir().mkpath(data);
  return QFile::moveToTrash(path);
}

}  // namespace ralvo::ui
