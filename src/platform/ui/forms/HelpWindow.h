// SPDX-License-Identifier: MIT
#pragma once
// The program's help: one HTML page per help context in the help folder
// ("<context>.html"), shown in a simple browser window. A context without a
// page of its own shows the general page.

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/ui/Help.h"

class QTextBrowser;

namespace ralvo::ui {

// The page over its own "Sulje" button, which closes the window where no
// window manager gives it a close box.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner = nullptr);
  // Shows the page of the context; false when the folder has no page at all.
  bool showContext(const QString& helpFolder, int context);
  int context() const { return context_; }
  QString pagePath() const { return pagePath_; }
  QString toPlainText() const;

 private:
  QTextBrowser* browser_ = nullptr;
  int context_ = 0;
  QString pagePath_;
};

// Sets the help folder and makes message boxes' "Ohje" button open it.
void installHelp(const QString& helpFolder);

// Opens help at a context in the one help window, kept in front of the
// owner's window (and usable while that window is modal). False when there
// is no page to show.
bool showHelp(int context, QWidget* owner = nullptr);

// Places a help window that opens anew (the window, the owner or null); the
// program sets it to its own placement, beside what the help explains.
// Unset: wherever the system puts it.
void setHelpPlacement(std::function<void(QWidget* window, QWidget* owner)> placement);

// The help window when one is open, else null.
HelpWindow* helpWindow();

// Closes the help window (at shutdown).
void closeHelp();

}  // namespace ralvo::ui
