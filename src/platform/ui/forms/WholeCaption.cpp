// SPDX-License-Identifier: MIT
#include "platform/ui/forms/WholeCaption.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

namespace ralvo::ui {
namespace {

// The caption as Qt hands it to the window manager.
QString shownCaption(const QWidget* window) {
  QString title = window->windowTitle();
  title.remove(QStringLiteral("[*]"));
  const QString program = QGuiApplication::applicationDisplayName();
  if (program.isEmpty() || title.endsWith(program)) return title.isEmpty() ? program : title;
  return title.isEmpty() ? program : title + QStringLiteral(" \u2014 ") + program;
}

class CaptionKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Show comes before the window is mapped: widened now, it is mapped whole.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
      return false;
    int need = captionWidth(dialog);
    if (const QScreen* screen = dialog->screen())
      need = std::min(need, screen->availableGeometry().width());
    if (need <= dialog->minimumWidth() && need <= dialog->width()) return false;
    const int grown = need - dialog->width();
    dialog->setMinimumWidth(std::max(dialog->minimumWidth(), need));
    if (grown > 0) {
      // Grown on both sides, so a dialog centred stays centred; inside the screen.
      const QRect g = dialog->geometry();
      int x = g.x() - grown / 2;
      if (const QScreen* screen = dialog->screen()) {
        const QRect area = screen->availableGeometry();
        x = std::max(area.left(), std::min(x, area.right() + 1 - need));
      }
      dialog->setGeometry(x, g.y(), need, g.height());
    }
    return false;
  }
};

}  // namespace

int captionWidth(const QWidget* window) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The icon and three buttons (close, maximise, minimise) at the bar's
  // height each, and the margins at both ends.
  const int bar = metrics.height() + 8;
  return metrics.horizontalAdvance(shownCaption(window)) + 4 * bar + 2 * 8;
}

void keepDialogCaptionsWhole() {
  static CaptionKeeper* keeper = nullptr;
  if (keeper) return;
  keeper = new CaptionKeeper(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(keeper);
}

}  // namespace ralvo::ui
