// SPDX-License-Identifier: MIT
#pragma once
// The small "printing in progress" notice shown while a print goes straight
// to the printer. It closes itself when clicked.

#include <QPointer>
#include <QWidget>

namespace ralvo::ui {

class frmTulostusKesken : public QWidget {
  Q_OBJECT
 public:
  explicit frmTulostusKesken(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void luoKontrollit();
};

// Shows the notice for its lifetime: modeless, painted at once and above
// every window; closed and released at the end of scope on every path. The
// widget side of PrintingNoticeGuard (installWidgetServices).
class PrintingNotice {
 public:
  explicit PrintingNotice(QWidget* parent = nullptr);
  ~PrintingNotice();
  PrintingNotice(const PrintingNotice&) = delete;
  PrintingNotice& operator=(const PrintingNotice&) = delete;
  frmTulostusKesken* window() const { return window_; }

 private:
  QPointer<frmTulostusKesken> window_;
};

}  // namespace ralvo::ui
