// SPDX-License-Identifier: MIT
#pragma once
// A window looked at again after a box or a dialog. While the program waits
// for the user, the window a command works on may close under it (the
// desktop session ends, the plan file changed and its window closed); the
// command goes on with the window only while it stands.

#include <QPointer>
#include <QWidget>

namespace ralvo::ui {

class WindowStands {
 public:
  // Taken before the wait; no window (a command asked without one) stands.
  explicit WindowStands(QWidget* window)
      : window_(window), given_(window != nullptr), shown_(window && window->isVisible()) {}
  // The window is still there and, when it showed, shows still.
  explicit operator bool() const {
    return !given_ || (window_ && (!shown_ || window_->isVisible()));
  }

 private:
  QPointer<QWidget> window_;
  bool given_;
  bool shown_;
};

}  // namespace ralvo::ui
