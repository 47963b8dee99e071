// SPDX-License-Identifier: MIT
#pragma once
// Windows that show all of their controls where the screen has room and
// scroll them only where it has not.

#include <QScrollArea>

namespace ralvo::ui {

// A scroll area without a frame that asks for its content's whole size
// (QScrollArea caps its wish at a few dozen lines), so that a window sized to
// its size hint shows the content without scroll bars when the screen has
// room. The content is resized with the area: its stretchable parts take
// what room the window gives them. When the content grows (a longer text, a
// shown row) the window grows with it as far as the screen allows; it never
// shrinks by itself.
class WholeScrollArea : public QScrollArea {
 public:
  explicit WholeScrollArea(QWidget* content, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void growWindow();
  bool growPending_ = false;
};

// The frame a window manager gives the window: known a moment after the
// window shows, estimated from the style before.
QMargins frameMargins(const QWidget* window);

// Whether the window shows with the frame it will keep: the one its window
// manager told, or none to come (a platform without window frames, a window
// without a frame of its own).
bool frameKnown(const QWidget* window);

// The frame to leave room for: the one reported, else, while a window that
// will be framed reports none yet, the estimate. A platform without window
// frames (offscreen) and a window without a frame of its own (a popup, a
// frameless window) have none.
QMargins reservedFrame(const QMargins& reported, const QMargins& estimate, bool platformFrames,
                       Qt::WindowFlags flags);

// Sizes a top-level window to its size hint, at most the work area of its
// screen less the window's frame (estimated from the style before the
// window first shows).
void fitToScreen(QWidget* window);

}  // namespace ralvo::ui
