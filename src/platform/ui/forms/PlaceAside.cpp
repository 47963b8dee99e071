// SPDX-License-Identifier: MIT
#include "platform/ui/forms/PlaceAside.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "platform/ui/forms/ScrolledFrame.h"

namespace ralvo::ui {
namespace {

QScreen* screenOf(const QWidget* w) {
  QScreen* s = w ? w->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

// The size the box takes on the screen with its frame. A hidden box is
// measured again: parts shown or hidden meanwhile keep their old sizes until
// it shows, and its layout grows it then. Its frame will be like its
// owner's (the same window manager draws both); the size and frame X11 left
// with a hidden window are not to be trusted.
QSize framedSize(QWidget* box, const QWidget* owner) {
  if (box->isVisible()) return box->frameGeometry().size();
  for (QWidget* w : box->findChildren<QWidget*>()) w->updateGeometry();
  if (box->layout()) box->layout()->activate();
  if (!box->testAttribute(Qt::WA_Resized)) box->adjustSize();
  QSize size = box->size();
  if (box->layout()) size = size.expandedTo(box->minimumSizeHint());
  // A note shown as a tool tip gets no frame.
  const Qt::WindowType type = box->windowType();
  if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen ||
      box->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
    return size;
  const QWidget* w = owner ? owner->window() : nullptr;
  if (w && w->isVisible() && w->windowHandle())
    return size.grownBy(w->windowHandle()->frameMargins());
  return size;
}

// The top left corner moved so that a box of that size stays in the area
// (its top left corner first, when it is larger).
QPoint insideArea(QPoint p, QSize size, const QRect& area) {
  if (area.isEmpty()) return QPoint(std::max(0, p.x()), std::max(0, p.y()));
  p.setX(std::max(area.left(), std::min(p.x(), area.left() + area.width() - size.width())));
  p.setY(std::max(area.top(), std::min(p.y(), area.top() + area.height() - size.height())));
  return p;
}

// The frame a shown box is still to get. On X11 a window shown a moment ago
// has none yet, and the window manager then puts it round the window where it
// stands: the title bar lands above the spot the window was moved to.
QMargins comingFrame(const QWidget* box, const QWidget* owner) {
  if (!box->isVisible() || !box->windowHandle() || !box->windowHandle()->frameMargins().isNull())
    return QMargins();
  const QMargins estimate = frameMargins(box);
  // One like its owner's, the same window manager drawing both.
  const QWidget* w = owner ? owner->window() : nullptr;
  if (!estimate.isNull() && w && w->isVisible() && w->windowHandle() &&
      !w->windowHandle()->frameMargins().isNull())
    return w->windowHandle()->frameMargins();
  return estimate;
}

// Moves the box so that, with the frame still to come, its frame's top left
// corner is at p.
void moveFramed(QWidget* box, QPoint p, const QMargins& coming) {
  p += QPoint(coming.left(), coming.top());
  if (p != box->pos()) box->move(p);
}

// The frame's top left corner beside the part: right of it, else left of it,
// else at the work area's right edge; level with the part's middle.
QPoint besidePart(const QWidget* part, QSize size) {
  const QRect shown = onScreen(part);
  const QRect area = workArea(part);
  const int top = shown.top() + (shown.height() - size.height()) / 2;
  int x;
  if (shown.right() + 1 + size.width() <= area.left() + area.width())
    x = shown.right() + 1;
  else if (shown.left() - size.width() >= area.left())
    x = shown.left() - size.width();
  else  // no room beside it: at the work area's right edge, as little over it as fits
    x = area.left() + area.width() - size.width();
  return insideArea(QPoint(x, top), size, area);
}

// The pixels of the figures over the work area, summed so that the count
// under any rectangle takes four look-ups.
class Coverage {
 public:
  Coverage(const QRect& area, const QRect& clip, const std::vector<QPolygon>& figures)
      : area_(area), width_(area.width()), height_(area.height()) {
    if (figures.empty()) return;
    QImage mask(width_, height_, QImage::Format_Grayscale8);
    mask.fill(0);
    {
      QPainter p(&mask);
      p.translate(-area.topLeft());
      p.setClipRect(clip);
      p.setBrush(Qt::white);
      const QPen outline(Qt::white), line(Qt::white, 3);
      for (const QPolygon& figure : figures) {
        // A line with a pixel each side: a box beside it leaves a gap.
        p.setPen(figure.size() < 3 ? line : outline);
        p.drawPolygon(figure);
      }
    }
    sums_.assign(size_t(width_ + 1) * size_t(height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
      const uchar* row = mask.constScanLine(y);
      for (int x = 0; x < width_; ++x)
        at(x + 1, y + 1) = (row[x] ? 1 : 0) + at(x, y + 1) + at(x + 1, y) - at(x, y);
    }
  }
  long long under(const QRect& r) const {
    if (sums_.empty()) return 0;
    const QRect k = r.translated(-area_.topLeft()).intersected(QRect(0, 0, width_, height_));
    if (k.isEmpty()) return 0;
    return at(k.right() + 1, k.bottom() + 1) - at(k.left(), k.bottom() + 1) -
           at(k.right() + 1, k.top()) + at(k.left(), k.top());
  }

 private:
  std::int32_t& at(int x, int y) { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }
  std::int32_t at(int x, int y) const { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }
  QRect area_;
  int width_, height_;
  std::vector<std::int32_t> sums_;
};

long long overlap(const QRect& a, const QRect& b) {
  const QRect r = a.intersected(b);
  return r.isEmpty() ? 0 : (long long)r.width() * r.height();
}

long long gap(const QRect& a, const QRect& b) {
  const int dx = std::max({0, b.left() - (a.right() + 1), a.left() - (b.right() + 1)});
  const int dy = std::max({0, b.top() - (a.bottom() + 1), a.top() - (b.bottom() + 1)});
  return (long long)dx + dy;
}

}  // namespace

// The desktop's work area of the widget's screen; the whole screen when the
// system cannot tell.
QRect workArea(const QWidget* w) {
  const QScreen* screen = screenOf(w);
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return area.isEmpty() ? screen->geometry() : area;
}

// Where the widget shows on the screen: a window with its frame, a part of a
// window as far as the window shows it.
QRect onScreen(const QWidget* w) {
  if (w->isWindow()) return w->frameGeometry();
  const QWidget* window = w->window();
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size())
      .intersected(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

namespace {

QMargins toldFrame(const QWidget* w) {
  return w && w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

// What a placement was worked out from: the frames the window manager gave
// the box and the part's window (told a moment after a window shows on
// X11), where the part stands, and the box's size.
struct Basis {
  QMargins boxFrame, partFrame;
  QRect part;
  QSize boxSize;
  bool operator==(const Basis&) const = default;
  bool sameOwner(const Basis& o) const {
    return boxFrame == o.boxFrame && partFrame == o.partFrame && part == o.part;
  }
};

Basis basisOf(const QWidget* box, const QWidget* part) {
  return {toldFrame(box), toldFrame(part->window()), onScreen(part), box->size()};
}

// Places the box again, while it shows, whenever what its placement was
// worked out from changes: its frame or its owner's comes, the window
// manager places or moves either, the owner grows, the box's size changes.
// Once a window that is not modal has shown framed where it was placed, a
// move or a size of it that keeps it inside the work area is the user's: it
// is left where and as the user puts it. One to a box, gone when the box
// hides.
class KeptPlaced : public QObject {
 public:
  KeptPlaced(QWidget* box, QWidget* part, std::function<void()> place)
      : QObject(box), box_(box), part_(part), place_(std::move(place)) {
    // A timer of its own, not a posted call: a box shown from a posted
    // call's handler waits in an event loop that does not take the calls
    // posted meanwhile.
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, [this] { again(); });
    box->installEventFilter(this);
    part->window()->installEventFilter(this);
    if (part != part->window()) part->installEventFilter(this);
    placed();
  }
  // Where the placement put the box, with what it was worked out from.
  void placed() {
    basis_ = basisOf(box_, part_);
    at_ = box_->pos();
  }
  bool standsAsPlaced() const {
    if (usersOwn_) return true;
    return box_ && part_ && part_->isVisible() && shown_ && !later_.isActive() &&
           frameKnown(part_->window()) && basisOf(box_, part_) == basis_ && box_->pos() == at_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Hide:
        // Gone at once, not when the event loop next deletes: the box may
        // show again, and be placed again, from a loop nested in this one.
        if (watched == box_) {
          setParent(nullptr);
          deleteLater();
          box_ = nullptr;
        }
        break;
      case QEvent::Paint:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::WindowActivate:
      case QEvent::ActivationChange:
        // Once the event is through: the frame and places it tells are
        // all in.
        if (!later_.isActive()) later_.start();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void again() {
    if (usersOwn_ || !box_ || !part_ || !box_->isVisible() || !part_->isVisible()) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    const Basis now = basisOf(box_, part_);
    if (box_->pos() != at_ || now != basis_) {
      // The box moved or resized by another than the placement, its frame
      // and its owner as they were: by the window manager mapping it or by
      // its layout; a window beside its owner that showed framed, by the
      // user, unless that took it off the work area. A modal box, which
      // the user answers and closes, keeps to the rule: the window manager
      // may move it while mapping it after it showed.
      if (shown_ && !box_->isModal() && now.sameOwner(basis_) &&
          workArea(box_).contains(box_->frameGeometry())) {
        usersOwn_ = true;
        return;
      }
      place_();
      placed();
    }
    if (box_->windowHandle() && box_->windowHandle()->isExposed() && frameKnown(box_))
      shown_ = true;
  }

  QPointer<QWidget> box_, part_;
  std::function<void()> place_;
  Basis basis_;
  QPoint at_;
  bool shown_ = false, usersOwn_ = false;
  QTimer later_;
};

KeptPlaced* keeperOf(const QWidget* box) {
  for (QObject* o : box->children())
    if (auto* k = dynamic_cast<KeptPlaced*>(o)) return k;
  return nullptr;
}

// Places the box now and again whenever what the placement was worked out
// from changes.
void keepPlaced(QWidget* box, QWidget* part, std::function<void()> place) {
  while (KeptPlaced* old = keeperOf(box)) delete old;
  place();
  new KeptPlaced(box, part, std::move(place));
}

void placeBesideOnce(QWidget* part, QWidget* box) {
  const QMargins coming = comingFrame(box, part);
  moveFramed(box, besidePart(part, framedSize(box, part).grownBy(coming)), coming);
}

void placeAsideOnce(QWidget* box, QWidget* part, const Aside& aside) {
  const QMargins coming = comingFrame(box, part);
  const QRect area = workArea(part);
  const QRect shown = onScreen(part);
  // Every spot weighed is where the frame's top left corner goes.
  const QSize size = framedSize(box, part).grownBy(coming);
  const QPoint wish = aside.first ? insideArea(*aside.first, size, area) : besidePart(part, size);
  if (area.isEmpty() || size.width() > area.width() || size.height() > area.height() ||
      (aside.about.empty() && aside.keepOff.empty())) {
    moveFramed(box, wish, coming);
    return;
  }
  // Beside the part with room to spare it covers no figure: nothing to weigh.
  if (!aside.first && !QRect(wish, size).intersects(shown)) {
    moveFramed(box, wish, coming);
    return;
  }
  const Coverage about(area, shown, aside.about), rest(area, shown, aside.keepOff);
  if (aside.first && about.under(QRect(wish, size)) == 0 && rest.under(QRect(wish, size)) == 0) {
    moveFramed(box, wish, coming);
    return;
  }
  QRect near = aside.near;
  if (near.isEmpty())
    for (const QPolygon& p : aside.about) near |= p.boundingRect();
  // Every fourth pixel is close enough for a window; the spots right beside
  // what it talks about are weighed too.
  const auto spots = [](int start, int length, int extent, std::initializer_list<int> more) {
    std::vector<int> s;
    for (int v = start; v + extent <= start + length; v += 4) s.push_back(v);
    s.push_back(start + length - extent);
    for (int v : more)
      if (v >= start && v + extent <= start + length) s.push_back(v);
    return s;
  };
  const std::vector<int> xs =
      near.isEmpty() ? spots(area.left(), area.width(), size.width(), {wish.x()})
                     : spots(area.left(), area.width(), size.width(),
                             {wish.x(), near.left(), near.right() + 1, near.left() - size.width(),
                              near.right() + 1 - size.width()});
  const std::vector<int> ys =
      near.isEmpty() ? spots(area.top(), area.height(), size.height(), {wish.y()})
                     : spots(area.top(), area.height(), size.height(),
                             {wish.y(), near.top(), near.bottom() + 1, near.top() - size.height(),
                              near.bottom() + 1 - size.height()});
  // The least of what it talks about, then of the other figures, then the
  // least over and nearest to what it talks about, then the least outside
  // the part's window (half over a dialog and half off it, a box seems to
  // belong to neither), then nearest to the spot wished (a far corner would
  // cover menus and the window's own controls), then the least of the part.
  struct Cost {
    long long about, rest, overNear, toNear, outside, toWish, overPart;
    bool operator<(const Cost& o) const {
      return std::tie(about, rest, overNear, toNear, outside, toWish, overPart) <
             std::tie(o.about, o.rest, o.overNear, o.toNear, o.outside, o.toWish, o.overPart);
    }
  };
  Cost best{std::numeric_limits<long long>::max(), 0, 0, 0, 0, 0, 0};
  QPoint spot = wish;
  for (int y : ys) {
    for (int x : xs) {
      const QRect r(QPoint(x, y), size);
      const long long onPart = overlap(r, shown);
      const Cost c{about.under(r),
                   rest.under(r),
                   near.isEmpty() ? 0 : overlap(r, near),
                   near.isEmpty() ? 0 : gap(r, near),
                   near.isEmpty() ? 0 : (long long)size.width() * size.height() - onPart,
                   (long long)std::abs(x - wish.x()) + std::abs(y - wish.y()),
                   onPart};
      if (c < best) {
        best = c;
        spot = QPoint(x, y);
      }
    }
  }
  if (best.about + best.rest > 0 && !aside.target.isEmpty()) {
    // No spot is off every figure: the one the user is to point matters
    // most. As far from it as the work area reaches, then over the least of
    // it, of the other figures, and nearest to the spot wished. Above and
    // below the part lie the menus and tool bars: the box keeps to the
    // part's rows where it fits in them.
    const QRect k = aside.target.boundingRect();
    const QRect rows = shown.intersected(area);
    const std::vector<int> tops = size.height() <= rows.height()
                                      ? spots(rows.top(), rows.height(), size.height(), {})
                                      : spots(area.top(), area.height(), size.height(), {wish.y()});
    const auto apart = [](int start, int extent, int kStart, int kExtent) -> long long {
      return std::max({0, kStart - (start + extent), start - (kStart + kExtent)});
    };
    using Far = std::tuple<long long, long long, long long, long long, long long>;
    std::optional<Far> farthest;
    for (int y : tops) {
      for (int x : spots(area.left(), area.width(), size.width(), {wish.x()})) {
        const QRect r(QPoint(x, y), size);
        const long long dx = apart(x, size.width(), k.left(), k.width());
        const long long dy = apart(y, size.height(), k.top(), k.height());
        const Far f{-(dx * dx + dy * dy), overlap(r, k), about.under(r), rest.under(r),
                    (long long)std::abs(x - wish.x()) + std::abs(y - wish.y())};
        if (!farthest || f < *farthest) {
          farthest = f;
          spot = QPoint(x, y);
        }
      }
    }
  }
  moveFramed(box, spot, coming);
}

// The rule's figures where the part stands now: they move with it.
Aside movedWith(const Aside& aside, QPoint by) {
  if (by.isNull()) return aside;
  Aside moved = aside;
  for (auto* list : {&moved.about, &moved.keepOff})
    for (QPolygon& p : *list) p.translate(by);
  moved.near.translate(by);
  moved.target.translate(by);
  if (moved.first) *moved.first += by;
  return moved;
}

}  // namespace

bool standsAsPlaced(const QWidget* box) {
  if (!box || !frameKnown(box)) return false;
  const KeptPlaced* k = keeperOf(box);
  return !k || k->standsAsPlaced();
}

void placeBeside(QWidget* part, QWidget* box) {
  if (!part || !box) return;
  keepPlaced(box, part, [box, part = QPointer<QWidget>(part)] {
    if (part) placeBesideOnce(part, box);
  });
}

void placeAside(QWidget* box, QWidget* part, const Aside& aside) {
  if (!box || !part) return;
  keepPlaced(box, part, [box, part = QPointer<QWidget>(part), aside, from = onScreen(part)] {
    if (part)
      placeAsideOnce(box, part, movedWith(aside, onScreen(part).topLeft() - from.topLeft()));
  });
}

std::vector<QPolygon> shownParts(const std::vector<const QWidget*>& parts) {
  std::vector<QPolygon> shown;
  for (const QWidget* part : parts) {
    if (!part || !part->isVisible()) continue;
    // As far as the parts it lies on show it: a row scrolled out of sight
    // is not in the way.
    QRect r(part->mapToGlobal(QPoint(0, 0)), part->size());
    for (const QWidget* p = part; !p->isWindow() && p->parentWidget(); p = p->parentWidget())
      r &= QRect(p->parentWidget()->mapToGlobal(QPoint(0, 0)), p->parentWidget()->size());
    if (!r.isEmpty()) shown.emplace_back(r);
  }
  return shown;
}

void placeAside(QWidget* box, const std::vector<const QWidget*>& about,
                const std::vector<const QWidget*>& keepOff) {
  QWidget* window = nullptr;
  for (const auto* list : {&about, &keepOff})
    for (const QWidget* w : *list)
      if (!window && w && w->isVisible()) window = w->window();
  if (!window) return;
  // Measured again each time: the parts move with their window and its rows.
  keepPlaced(box, window, [box, window = QPointer<QWidget>(window), about, keepOff] {
    if (!window) return;
    Aside aside;
    aside.about = shownParts(about);
    aside.keepOff = shownParts(keepOff);
    placeAsideOnce(box, window, aside);
  });
}

std::vector<const QWidget*> partsOf(const QLayout* layout) {
  std::vector<const QWidget*> parts;
  if (!layout) return parts;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (const QWidget* w = item->widget())
      parts.push_back(w);
    else if (const QLayout* inner = item->layout()) {
      const std::vector<const QWidget*> more = partsOf(inner);
      parts.insert(parts.end(), more.begin(), more.end());
    }
  }
  return parts;
}

std::vector<const QWidget*> figuresAndFields(const QWidget* window, const QWidget* except) {
  std::vector<const QWidget*> found;
  if (!window) return found;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w == except || !w->isVisible() || w->window() != window) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (!label->text().trimmed().isEmpty()) found.push_back(w);
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
               qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
               qobject_cast<const QAbstractButton*>(w)) {
      found.push_back(w);
    }
  }
  return found;
}

std::vector<QPolygon> captionOf(const QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  if (inside.top() <= frame.top()) return {};
  return {QPolygon(QRect(frame.left(), frame.top(), frame.width(), inside.top() - frame.top()))};
}

namespace {

struct Drawer {
  QPointer<QWidget> part;
  std::function<std::vector<QPolygon>()> figures;
};

std::vector<Drawer>& drawers() {
  static std::vector<Drawer> list;
  return list;
}

}  // namespace

void drawsFigures(QWidget* part, std::function<std::vector<QPolygon>()> figures) {
  std::vector<Drawer>& list = drawers();
  std::erase_if(list, [part](const Drawer& d) { return !d.part || d.part == part; });
  if (part && figures) list.push_back({part, std::move(figures)});
}

std::vector<QPolygon> windowFigures(const QWidget* window, const QWidget* except) {
  std::vector<QPolygon> all = shownParts(figuresAndFields(window, except));
  std::vector<Drawer>& list = drawers();
  std::erase_if(list, [](const Drawer& d) { return !d.part; });
  for (const Drawer& d : list) {
    if (!d.part->isVisible() || d.part->window() != window) continue;
    // Only what the part shows of them.
    const QPolygon seen(QRect(d.part->mapToGlobal(QPoint(0, 0)), d.part->size()));
    for (const QPolygon& p : d.figures()) {
      if (!p.boundingRect().intersects(seen.boundingRect())) continue;
      all.push_back(p.size() < 3 ? p : p.intersected(seen));
    }
  }
  for (const QPolygon& p : captionOf(window)) all.push_back(p);
  return all;
}

void placeOffFields(QWidget* box, QWidget* owner) {
  if (!box || !owner || !owner->isVisible()) return;
  QWidget* window = owner->window();
  keepPlaced(box, window, [box, window = QPointer<QWidget>(window)] {
    if (!window) return;
    Aside aside;
    aside.keepOff = windowFigures(window);
    if (aside.keepOff.empty()) return;
    // Where it shows now, over its owner: kept when that covers nothing.
    const QMargins coming = comingFrame(box, window);
    aside.first = box->frameGeometry().topLeft() - QPoint(coming.left(), coming.top());
    placeAsideOnce(box, window, aside);
  });
}

}  // namespace ralvo::ui
