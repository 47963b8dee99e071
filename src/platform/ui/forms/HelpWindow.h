#pragma once
// The program's help: one HTML page per help context in the help folder
// ("<context>.html"), shown in a simple browser window. A context without a
// page of its own shows the general page.

#include <QString>
#include <QTextBrowser>

#include "platform/ui/Help.h"

class QWidget;

namespace ralvo::ui {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner = nullptr);
  // Shows the page of the context; false when the folder has no page at all.
  bool showContext(const QString& helpFolder, int context);
  int context() const { return context_; }
  QString pagePath() const { return pagePath_; }

 private:
  int context_ = 0;
  QString pagePath_;
};

// Sets the help folder and makes message boxes' "Ohje" button open it.
void installHelp(const QString& helpFolder);

// Opens help at a context in the one help window, kept in front of the
// owner's window (and usable while that window is modal). False when there
// is no page to show.
bool showHelp(int context, QWidget* owner = nullptr);

// The help window when one is open, else null.
HelpWindow* helpWindow();

// Closes the help window (at shutdown).
void closeHelp();

}  // namespace ralvo::ui
