// SPDX-License-Identifier: MIT
#pragma once
// A message box shown as the program shows it, its real dialog, to see where
// it stands: the first box whose text begins so has its frame and the
// screen's work area noted and is closed (its escape answer); any other box
// gets its first button. `whileShown` runs with the box still on screen (a
// picture of it, say).

#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/MessageBoxDialog.h"
#include "platform/ui/forms/PlaceAside.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/WaitFor.h"

namespace ralvo::test {

class ShownBox {
 public:
  explicit ShownBox(QString start, std::function<void()> whileShown = {})
      : start_(std::move(start)), whileShown_(std::move(whileShown)) {
    previous_ = ui::setMessageHandler([this](const ui::Message& m) {
      texts << m.text;
      if (!m.text.startsWith(start_) || frame.isValid())
        return m.buttons == ui::Buttons::Ok || m.buttons == ui::Buttons::OkCancel ? int(ui::Ok)
                                                                                  : int(ui::Yes);
      onNextModal([this](QWidget* d) {
        // From the event loop, so that a placement its showing posted comes
        // first; then once it stands framed where the placement puts it.
        QTimer::singleShot(0, d, [this, d] {
          EXPECT_TRUE(waitFor([d] { return ui::standsAsPlaced(d); })) << "the box never settled";
          frame = d->frameGeometry();
          workArea = d->screen()->availableGeometry();
          if (whileShown_) whileShown_();
          d->close();
        });
      });
      return ui::showMessageDialog(m);
    });
  }
  ~ShownBox() { ui::setMessageHandler(previous_); }
  ShownBox(const ShownBox&) = delete;
  ShownBox& operator=(const ShownBox&) = delete;

  QRect frame, workArea;
  QStringList texts;

 private:
  QString start_;
  std::function<void()> whileShown_;
  ui::MessageHandler previous_;
};

// Where the widget shows on the screen.
inline QRect onScreen(const QWidget* w) {
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A rectangle for a message: where it is and its size.
inline std::string rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// The pixels between two rectangles that do not meet, 0 when they touch or
// overlap.
inline int gapBetween(const QRect& a, const QRect& b) {
  const int dx = std::max({0, b.left() - (a.right() + 1), a.left() - (b.right() + 1)});
  const int dy = std::max({0, b.top() - (a.bottom() + 1), a.top() - (b.bottom() + 1)});
  return std::max(dx, dy);
}

}  // namespace ralvo::test
