#include "platform/ui/forms/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"

namespace ralvo::ui {
namespace {

QPointer<HelpWindow>& windowSlot() {
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("Ohje"));
  resize(640, 520);
  connect(this, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Ohje") : QStringLiteral("Ohje – ") + title);
  });
}

bool HelpWindow::showContext(const QString& helpFolder, int context) {
  const QString page = helpPagePath(helpFolder, context);
  if (page.isEmpty()) return false;
  context_ = context;
  pagePath_ = page;
  setSearchPaths({QFileInfo(page).absolutePath()});
  setSource(QUrl::fromLocalFile(page));
  return true;
}

void installHelp(const QString& helpFolder) {
  setHelpFolder(helpFolder);
  setHelpOpener([](int context, QWidget* owner) { showHelp(context, owner); });
}

bool showHelp(int context, QWidget* owner) {
  if (helpPagePath(helpFolder(), context).isEmpty()) return false;
  QPointer<HelpWindow>& window = windowSlot();
  // A modal window blocks every window that is not its own child, so help
  // follows the owner's window.
  QWidget* parent = owner ? owner->window() : nullptr;
  if (!window) {
    window = new HelpWindow(parent);
  } else if (window->parentWidget() != parent) {
    const QRect geometry = window->geometry();
    window->setParent(parent, Qt::Window);
    window->setGeometry(geometry);
  }
  window->showContext(helpFolder(), context);
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

HelpWindow* helpWindow() {
  return windowSlot().data();
}

void closeHelp() {
  if (HelpWindow* w = windowSlot().data()) delete w;
}

}  // namespace ralvo::ui
