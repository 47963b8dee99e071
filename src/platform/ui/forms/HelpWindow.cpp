// SPDX-License-Identifier: MIT
#include "platform/ui/forms/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/GuardedRead.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"

namespace ralvo::ui {
namespace {

// A help page or a picture in one is a few kilobytes; nothing longer is read.
constexpr qint64 kHelpFileLimit = 4 << 20;

// Every page and picture the browser shows comes through the guarded read:
// only a file, never waited on, never past its bound; nothing off the disk.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    Q_UNUSED(type);
    QStringList paths;
    if (!name.isRelative()) {
      if (name.isLocalFile()) paths << name.toLocalFile();
    } else {
      if (source().isLocalFile()) paths << source().resolved(name).toLocalFile();
      for (const QString& folder : searchPaths()) paths << QDir(folder).filePath(name.path());
    }
    for (const QString& path : paths) {
      files::FileKind kind{};
      const QByteArray bytes = files::readRegular(path, kHelpFileLimit, kind);
      if (kind == files::FileKind::File && bytes.size() <= kHelpFileLimit) return bytes;
    }
    // Empty bytes, not nothing: given nothing, the document would open the
    // file itself, and wait on a pipe there.
    return QByteArray();
  }
};

QPointer<HelpWindow>& windowSlot() {
  static QPointer<HelpWindow> window;
  return window;
}

std::function<void(QWidget*, QWidget*)>& placementSlot() {
  static std::function<void(QWidget*, QWidget*)> placement;
  return placement;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("Ohje"));
  browser_ = new HelpBrowser(this);
  browser_->setObjectName(QStringLiteral("txtOhje"));
  auto* close = new QPushButton(QStringLiteral("Sulje"), this);
  close->setObjectName(QStringLiteral("cmdSulje"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  buttons->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(640, 520);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Ohje") : QStringLiteral("Ohje – ") + title);
  });
}

QString HelpWindow::toPlainText() const {
  return browser_->toPlainText();
}

bool HelpWindow::showContext(const QString& helpFolder, int context) {
  const QString page = helpPagePath(helpFolder, context);
  if (page.isEmpty()) return false;
  context_ = context;
  pagePath_ = page;
  browser_->setSearchPaths({QFileInfo(page).absolutePath()});
  browser_->setSource(QUrl::fromLocalFile(page));
  return true;
}

void installHelp(const QString& helpFolder) {
  setHelpFolder(helpFolder);
  setHelpOpener([](int context, QWidget* owner) { showHelp(context, owner); });
}

void setHelpPlacement(std::function<void(QWidget*, QWidget*)> placement) {
  placementSlot() = std::move(placement);
}

bool showHelp(int context, QWidget* owner) {
  if (helpPagePath(helpFolder(), context).isEmpty()) return false;
  QPointer<HelpWindow>& window = windowSlot();
  // A modal window blocks every window that is not its own child, so help
  // follows the owner's window.
  QWidget* parent = owner ? owner->window() : nullptr;
  const bool opens = !window;
  if (opens) {
    window = new HelpWindow(parent);
  } else if (window->parentWidget() != parent) {
    const QRect geometry = window->geometry();
    window->setParent(parent, Qt::Window);
    window->setGeometry(geometry);
  }
  window->showContext(helpFolder(), context);
  if (opens && placementSlot()) placementSlot()(window, parent);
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
