// SPDX-License-Identifier: MIT
// The map canvas on screen: painting, zoom, pan and the clicks a command
// waits for.
#include "platform/cad/forms/CanvasWidget.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/cad/DrawingPainter.h"
#include "platform/cad/Palette.h"

namespace ralvo::cad {

namespace {

constexpr int kCanvasSmallestLevel = 256;  // no copy narrower than this
constexpr int kPanMargin = 64;             // pixels scaled beyond the view

// Two absent calibrations count as equal and an absent one differs from a present one. Otherwise
// both pairs of points must agree, so moving a single reference point counts as a new calibration.
bool sameCalibration(const std::optional<Calibration>& a, const std::optional<Calibration>& b) {
  if (!a || !b) return !a && !b;
  return a->pixel1 == b->pixel1 && a->map1 == b->map1 && a->pixel2 == b->pixel2 &&
         a->map2 == b->map2;
}

}  // namespace

CanvasWidget::CanvasWidget(CadCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas), background_(kCanvasSmallestLevel) {
  // Without tracking, move events come only while a button is held, and the rubber line and
  // PointerMoved would stand still between clicks.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt skips erasing the widget before a paint, so paintView must fill the whole rectangle itself,
  // also when it draws nothing else.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(100, 100);
  connect(&canvas_, &CadCanvas::displayChanged, this, [this] {
    backgroundChanged();
    update();
  });
  // The signal tells only of later changes, so what the canvas already holds is taken in here.
  // This call marks a picture as awaiting its scale even when its calibration is known, hence the
  // test after it.
  backgroundChanged();
  // A picture calibrated before the widget came has its place.
  if (canvas_.calibration()) awaitingScale_ = false;
}

// A wait may still be running in getPoint further up the stack. Its loop is told to quit here, and
// getPoint then finds its QPointer null and touches no member.
CanvasWidget::~CanvasWidget() {
  cancelInput();
  if (canvas_.isOpen()) canvas_.setInputSource(nullptr);
}

QColor CanvasWidget::colourOf(int number) {
  return paletteColour(number);
}

QPen CanvasWidget::penOf(int lineStyle, const QColor& colour) {
  return cad::linePen(lineStyle, colour, PaintStyle{});
}

QBrush CanvasWidget::brushOf(int fill, const QString& pattern, const QColor& colour) {
  return cad::brushOf(fill, pattern, colour);
}

// ---------------------------------------------------------------- view

QRectF CanvasWidget::backgroundExtent() const {
  return cad::backgroundExtent(canvas_.calibration(), bitmapSize_);
}

// Map y grows upwards and screen y downwards, hence the minus. With the centre at (50, 100), 1
// metre per pixel and a widget of 200 x 100, the map point (60, 110) falls on the screen at (110,
// 40).
QPointF CanvasWidget::toScreen(QPointF m) const {
  return {(m.x() - centre_.x()) / mpp_ + width() / 2.0,
          height() / 2.0 - (m.y() - centre_.y()) / mpp_};
}

// The exact inverse of toScreen; a change to one must be made to the other.
QPointF CanvasWidget::toMap(QPointF s) const {
  return {centre_.x() + (s.x() - width() / 2.0) * mpp_,
          centre_.y() - (s.y() - height() / 2.0) * mpp_};
}

void CanvasWidget::updatePixelSize() {
  canvas_.setPixelSize(mpp_);
}

// Differs from setView in that it also lets a waiting picture be painted. Pan, wheel and zoom keys
// pass through here, so any of them shows the picture at the current scale.
void CanvasWidget::zoomTo(QPointF centre, double metresPerPixel) {
  awaitingScale_ = false;
  setView(centre, metresPerPixel);
}

void CanvasWidget::setView(QPointF centre, double metresPerPixel) {
  // Written as a negation so that NaN is refused too. A refused scale leaves the old view whole,
  // centre included.
  if (!(metresPerPixel > 0) || !std::isfinite(metresPerPixel)) return;
  centre_ = centre;
  mpp_ = std::clamp(metresPerPixel, 1e-4, 1e5);
  fitted_ = true;
  updatePixelSize();
  update();
}

// A factor above 1 zooms in: 2 metres per pixel with factor 1.25 becomes 1.6.
void CanvasWidget::zoomBy(double factor) {
  zoomTo(centre_, mpp_ / factor);
}

// The distances are those the content moves on screen, so the centre goes the other way: at 2
// metres per pixel, dx = 40 takes 80 metres off its x. The sign of y turns with the axis.
void CanvasWidget::pan(double dx, double dy) {
  zoomTo({centre_.x() - dx * mpp_, centre_.y() + dy * mpp_}, mpp_);
}

void CanvasWidget::fit() {
  awaitingScale_ = false;
  fitView();
}

// Leaves awaitingScale_ as it is, so that a resize or a first picture can set the view without
// showing a picture that has no scale yet.
void CanvasWidget::fitView() {
  QRectF r = backgroundExtent();
  if (r.isEmpty()) r = drawablesExtent(canvas_.displayList());
  // Also reached when the figures have no width or no height, such as a single level line, which
  // would give no usable scale in one direction.
  if (r.width() <= 0 || r.height() <= 0) r = QRectF(0, 0, 100, 200);
  const double w = std::max(width(), 1), h = std::max(height(), 1);
  // The larger ratio makes both directions fit, with 2 % to spare: 100 x 200 metres in 400 x 400
  // pixels gives max(0.25, 0.5) * 1.02 = 0.51.
  setView(r.center(), std::max(r.width() / w, r.height() / h) * 1.02);
  // Until the user moves the view, a new size fits the map again.
  followSize_ = true;
}

void CanvasWidget::backgroundChanged() {
  // A calibration places the picture on the map.
  if (!sameCalibration(canvas_.calibration(), calibrationSeen_)) {
    calibrationSeen_ = canvas_.calibration();
    awaitingScale_ = false;
  }
  const QString path = canvas_.backgroundImage();
  const QSize blank = canvas_.blankBackground();
  // Runs on each display change, so the picture is reopened only when its path or the blank size
  // differs.
  if (path == loadedPath_ && blank == loadedBlank_) return;
  const QSize before = bitmapSize_;
  const bool wasBlank = loadedPath_.isEmpty();
  loadedPath_ = path;
  loadedBlank_ = blank;
  background_.open(path);
  // The scaled copy is recognised by its size alone. Left in place, it would be drawn for a new
  // picture of the same size.
  exactScaled_ = {};
  exactSize_ = {};
  bitmapSize_ = background_.isNull() ? blank : background_.size();
  // Another picture has no size on the map until it is calibrated or the
  // view fitted to it: shown before, it would be drawn at the last map's
  // scale (a magnified corner). The same picture shown again after hiding
  // it keeps its place.
  if (!background_.isNull() && !(wasBlank && !before.isEmpty() && before == bitmapSize_))
    awaitingScale_ = true;
  if (!background_.isNull() && !fitted_) fitView();
}

// ---------------------------------------------------------------- painting

int CanvasWidget::levelFor(double bitmapPerScreen) const {
  // Rounding down keeps the copy at least as fine as the screen: 5 bitmap pixels per screen pixel
  // gives level 2, a quarter of the size, still 1.25 copy pixels for each screen pixel.
  const int level = bitmapPerScreen > 1 ? int(std::floor(std::log2(bitmapPerScreen))) : 0;
  return std::clamp(level, 0, background_.count() - 1);
}

// Sets exactSize_, exactScaled_ and exactPart_ together, as paintView relies on all three
// agreeing. The size must not be zero in either direction, since it is divided by.
void CanvasWidget::scaleExactly(QSize exact, const QRect& inView) {
  const int n = levelFor(double(bitmapSize_.width()) / exact.width());
  const QSize from = background_.levelSize(n);
  exactSize_ = exact;
  // A margin, so that a small pan draws from the same copy.
  const QRect part = inView.adjusted(-kPanMargin, -kPanMargin, kPanMargin, kPanMargin)
                         .intersected(QRect(QPoint(0, 0), exact));
  if (part.size() == exact) {
    exactScaled_ = background_.pixels(n, QRect(QPoint(0, 0), from))
                       .scaled(exact, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    exactPart_ = QRect(QPoint(0, 0), exact);
    return;
  }
  // Only the part in view, from a pixel more of the copy on each side so
  // that the rounding of its edges still covers the part.
  const double kx = double(from.width()) / exact.width(),
               ky = double(from.height()) / exact.height();
  // The corners of this QRect are inclusive, so the right and bottom get their extra pixel without
  // adding one. With kx = 1.25, columns 10 to 19 need copy columns 12 to 24, and 11 to 25 are
  // taken.
  const QRect source =
      QRect(
          QPoint(int(std::floor(part.left() * kx)) - 1, int(std::floor(part.top() * ky)) - 1),
          QPoint(int(std::ceil((part.right() + 1) * kx)), int(std::ceil((part.bottom() + 1) * ky))))
          .intersected(QRect(QPoint(0, 0), from));
  const QSize size(std::max(1, int(std::lround(source.width() / kx))),
                   std::max(1, int(std::lround(source.height() / ky))));
  exactScaled_ =
      background_.pixels(n, source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The place is counted back from the source, which is larger than the part asked for; using the
  // part's own corner would shift the picture.
  exactPart_ = QRect(
      QPoint(int(std::lround(source.left() / kx)), int(std::lround(source.top() / ky))), size);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintView(p);
}

void CanvasWidget::paintView(QPainter& p) {
  p.fillRect(rect(), Qt::white);
  // Figures and the rubber line are held back too, not just the picture.
  if (awaitingScale_) return;
  // Background: the visible part of the copy nearest the zoom, or of a copy
  // made at this very zoom while it is small enough to keep, of the part in
  // view only.
  if (!bitmapSize_.isEmpty() && !background_.isNull()) {
    const PixelAffine a = pixelToMap(canvas_.calibration(), bitmapSize_);
    const QPointF tl = toScreen({a.bx, a.by});
    const QPointF br =
        toScreen({a.ax * bitmapSize_.width() + a.bx, a.ay * bitmapSize_.height() + a.by});
    const QRectF whole = QRectF(tl, br).normalized();
    const QRectF target = whole.intersected(QRectF(rect()));
    if (!target.isEmpty()) {
      const QSize exact = whole.size().toSize();
      const qint64 exactArea = qint64(exact.width()) * exact.height();
      // The limit is four times the widget's area: 1,920,000 pixels for 800 x 600. A size rounded
      // to zero goes to the other branch, as scaleExactly would divide by it. The 64-bit products
      // keep a deep zoom from overflowing.
      if (exactArea > 0 && exactArea <= 4 * qint64(width()) * height()) {
        // Unscaled at whole pixels: the painter's fast path.
        const QPoint at = whole.topLeft().toPoint();
        const QRect visible = QRect(at, exact).intersected(rect());
        const QRect part = visible.translated(-at);
        // The copy serves while the zoom is unchanged and the visible part lies inside it.
        if (exactSize_ != exact || !exactPart_.contains(part)) scaleExactly(exact, part);
        p.drawImage(visible.topLeft(), exactScaled_, part.translated(-exactPart_.topLeft()));
      } else {
        // Screen metres over bitmap metres gives bitmap pixels per screen pixel: 2 / 0.5 = 4, so
        // level 2. The sign of the bitmap's axis does not matter here.
        const int n = levelFor(mpp_ / std::abs(a.ax));
        const QSize size = background_.levelSize(n);
        const double kx = size.width() / whole.width(), ky = size.height() / whole.height();
        const QRectF source((target.left() - whole.left()) * kx, (target.top() - whole.top()) * ky,
                            target.width() * kx, target.height() * ky);
        // Whole pixels are read, rounded outwards, while the drawn source keeps its fractions
        // relative to them, so the picture does not jump by a pixel during a pan.
        const QRect needed = source.toAlignedRect().intersected(QRect(QPoint(0, 0), size));
        p.drawImage(target, background_.pixels(n, needed), source.translated(-needed.topLeft()));
      }
    }
  }

  p.setRenderHint(QPainter::Antialiasing, false);
  PaintStyle style;
  style.font = font();
  style.view = QRectF(rect()).adjusted(-2, -2, 2, 2);
  // The offsets are where the map's origin falls on screen by toScreen's formula, so figures and
  // background stay aligned.
  const MapToDevice m{1 / mpp_, width() / 2.0 - centre_.x() / mpp_,
                      height() / 2.0 + centre_.y() / mpp_};
  paintDrawables(p, canvas_.displayList(), m, style);

  // The rubber line or rectangle of a wait.
  if (loop_ && base_ && pointer_) {
    QPen pen(Qt::black, 1, Qt::DashLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Both ends are kept in map coordinates, so the rubber figure follows a zoom or pan made
    // during the wait.
    const QPointF a = toScreen(*base_), b = toScreen(*pointer_);
    if (baseMode_ == 2)
      p.drawRect(QRectF(a, b).normalized());
    else
      p.drawLine(a, b);
  }
}

void CanvasWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!fitted_ || followSize_) fitView();
  updatePixelSize();
}

// ---------------------------------------------------------------- input

PointInput CanvasWidget::getPoint(const QString& prompt, std::optional<QPointF> base, int mode) {
  // A second wait inside the first, or one on a hidden widget that no click can reach, returns an
  // empty result at once.
  if (loop_ || !isVisible()) return {};
  QPointer<CanvasWidget> self(this);
  base_ = base;
  baseMode_ = mode;
  result_ = {};
  Q_EMIT promptChanged(prompt);
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  // The widget may have been deleted while the loop ran; no member may be read after that.
  if (!self) return {};
  // The loop is a local of this call, so the pointer must not outlive it; it is also what marks a
  // wait as running.
  loop_ = nullptr;
  base_.reset();
  Q_EMIT promptChanged({});
  update();
  return result_;
}

void CanvasWidget::finishInput(int code, QPointF point) {
  // Does nothing without a wait, so Esc, hiding and the destructor may call it freely.
  if (!loop_) return;
  result_ = {code, point};
  loop_->quit();
}

void CanvasWidget::cancelInput() {
  finishInput(27, {});
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  const QPointF m = toMap(e->position());
  // Tested before the wait, so that the user can drag the map without ending a command's request
  // for a point.
  if (e->button() == Qt::MiddleButton) {
    dragFrom_ = e->position();
    return;
  }
  // A click that answers a wait is not also reported as PointClicked.
  if (loop_) {
    finishInput(e->button() == Qt::LeftButton ? 13 : 27, m);
    return;
  }
  Q_EMIT canvas_.PointClicked(e->button() == Qt::RightButton ? 2 : 1, m.x(), m.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  if (dragFrom_) {
    followSize_ = false;
    const QPointF d = e->position() - *dragFrom_;
    // Each move pans by the step since the last one, so the start point moves along.
    dragFrom_ = e->position();
    pan(d.x(), d.y());
    return;
  }
  pointer_ = toMap(e->position());
  Q_EMIT canvas_.PointerMoved(pointer_->x(), pointer_->y());
  if (loop_ && base_) update();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) dragFrom_.reset();
}

void CanvasWidget::wheelEvent(QWheelEvent* e) {
  followSize_ = false;
  const QPointF before = toMap(e->position());
  const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
  // Changed before the second toMap, which must measure at the new scale. From 1 to 0.8 metres per
  // pixel, a pointer 100 pixels right of the centre goes from 100 to 80 metres away, and the
  // centre moves 20 metres right.
  mpp_ /= factor;
  // Keep the point under the pointer where it is.
  const QPointF after = toMap(e->position());
  zoomTo(centre_ + (before - after), mpp_);
}

void CanvasWidget::keyPressEvent(QKeyEvent* e) {
  // Cleared before the switch, because Home sets it again through fit.
  followSize_ = false;
  switch (e->key()) {
    case Qt::Key_Escape:
      cancelInput();
      break;
    case Qt::Key_Plus:
      zoomBy(1.25);
      break;
    case Qt::Key_Minus:
      zoomBy(0.8);
      break;
    case Qt::Key_Home:
      fit();
      break;
    case Qt::Key_Left:
      pan(40, 0);
      break;
    case Qt::Key_Right:
      pan(-40, 0);
      break;
    case Qt::Key_Up:
      pan(0, 40);
      break;
    case Qt::Key_Down:
      pan(0, -40);
      break;
    default:
      QWidget::keyPressEvent(e);
  }
}

void CanvasWidget::hideEvent(QHideEvent* e) {
  // A hidden widget gets no more clicks, so a running wait would never end.
  cancelInput();
  QWidget::hideEvent(e);
}

}  // namespace ralvo::cad
