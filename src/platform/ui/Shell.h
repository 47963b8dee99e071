// SPDX-License-Identifier: MIT
#pragma once
// Services of the desktop: web pages in the user's browser, the trash.

#include <QString>
#include <QUrl>
#include <functional>

namespace ralvo::ui {

// Only http and https addresses with a host are opened; a file:, javascript:
// or any other address could run or expose something on this machine.
bool isWebAddress(const QUrl& url);

// Opens a web address in the user's browser. False when the address is
// refused or the desktop could not open it.
bool openWebPage(const QUrl& url);

// Replaces what actually launches the browser (tests). A null launcher
// restores the desktop's own. Returns the previous launcher.
using UrlLauncher = std::function<bool(const QUrl&)>;
UrlLauncher setUrlLauncher(UrlLauncher launcher);

// Moves a file or folder to the user's trash; false when it could not.
bool moveToTrash(const QString& path);

}  // namespace ralvo::ui
