// SPDX-License-Identifier: MIT
#pragma once
// One rule for where a box, a choice or a note of a window stands: beside
// what it talks about, off the figures and fields the user needs, inside the
// desktop's work area (the screen less panels). Everything is weighed in
// screen pixels, with the frame the window manager gives the box (still to
// come on X11 just after the box showed).

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QLayout;
class QWidget;

namespace ralvo::ui {

struct Aside {
  // What the box talks about (fields, figures, a map figure or line): never
  // covered where another spot is off it, the box as near it as it can.
  std::vector<QPolygon> about;
  // The figures and fields the user needs beside it: covered as little as
  // the work area lets.
  std::vector<QPolygon> keepOff;
  // What the box keeps near when it is not what it talks about.
  QRect near;
  // The figure the user is to point next: where no spot is off every
  // figure, the box goes as far from it as the work area lets it.
  QPolygon target;
  // The spot (the frame's top left corner) tried first and kept when it
  // covers nothing; beside the part when not given.
  std::optional<QPoint> first;
};

// Places the top-level box by the rule, and again while it shows whenever
// what the placement was worked out from changes: the frame the window
// manager gives it or its part's window (told a moment after a window shows
// on X11), where the window manager puts either, the box's size. The same
// holds for placeBeside and placeOffFields. `part` is what the box works on as
// it shows on the screen (a window, or a part of one such as a map's
// canvas): only what the part shows of the figures counts, the box goes
// beside it when there is room, and, when it must cover some, it keeps to
// the part's window rather than half off it. Where every spot covers
// something: the fewest of what it talks about, then of the rest, then
// nearest to what it talks about.
void placeAside(QWidget* box, QWidget* part, const Aside& aside);

// The parts as they show on the screen, each as one rectangle: hidden ones
// and what a scroll area hides left out.
std::vector<QPolygon> shownParts(const std::vector<const QWidget*>& parts);

// The rule for a box about parts of one window: off them, next to them.
void placeAside(QWidget* box, const std::vector<const QWidget*>& about,
                const std::vector<const QWidget*>& keepOff = {});

// The widgets a layout holds, its inner layouts' too: a block of rows and
// columns as its captions and figures.
std::vector<const QWidget*> partsOf(const QLayout* layout);

// The figures and fields of a window that show: labels with a text, the
// boxes and lists the user types into or picks from, and its buttons; not
// `except`.
std::vector<const QWidget*> figuresAndFields(const QWidget* window,
                                             const QWidget* except = nullptr);

// The window's title bar on the screen, when it has one.
std::vector<QPolygon> captionOf(const QWidget* window);

// A part that draws figures of its own (a map's canvas) names them here, on
// the screen: boxes and notes over its window keep off them as off its
// fields. Asked for when a box shows; forgotten with the part.
void drawsFigures(QWidget* part, std::function<std::vector<QPolygon>()> figures);

// What a box or note over the window keeps off when nothing else is said:
// its figures and fields (not `except`), the figures its parts draw, and its
// title bar.
std::vector<QPolygon> windowFigures(const QWidget* window, const QWidget* except = nullptr);

// A box that says nothing of which part it is about: over its owner where
// that covers none of the owner's figures and fields, else off them as
// far as the work area lets it, nearest to the owner's middle.
void placeOffFields(QWidget* box, QWidget* owner);

// Puts the box beside the part as it shows on the screen, so that it leaves
// the part in sight: right of it, else left of it, else at the work area's
// right edge over as little of the part as it can.
void placeBeside(QWidget* part, QWidget* box);

// Whether the box stands as it will stay: its frame known, and where a
// placement of the rule put it, there, worked out from the frames and places
// the box and its part have now (a box no placement put stands where it
// stands once framed). What a test waits for before it looks at the box.
bool standsAsPlaced(const QWidget* box);

// The desktop's work area (the screen less panels) of the widget's screen;
// the whole screen when the system cannot tell.
QRect workArea(const QWidget* w);

// Where the widget shows on the screen: a window with its frame, a part of a
// window as far as the window shows it.
QRect onScreen(const QWidget* w);

}  // namespace ralvo::ui
