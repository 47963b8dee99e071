#include "platform/cad/forms/CanvasWidget.h"

#include "platform/cad/Palette.h"

#include <QBitmap>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace ralvo::cad {

namespace {

constexpr int kCanvasSmallestLevel = 256;  // no copy narrower than this

}  // namespace

QPen CanvasWidget::penOf(int lineStyle, const QColor& colour) {
  QPen pen(colour);
  pen.setCosmetic(true);
  pen.setWidth(lineStyle > 0 ? lineStyle : 1);
  switch (lineStyle) {
    case -1:
      pen.setStyle(Qt::DashLine);
      break;
    case -2:
      pen.setStyle(Qt::DotLine);
      break;
    case -3:
      pen.setStyle(Qt::DashDotLine);
      break;
    case -4:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    default:
      break;
  }
  return pen;
}

CanvasWidget::CanvasWidget(CadCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(100, 100);
  connect(&canvas_, &CadCanvas::displayChanged, this, [this] {
    backgroundChanged();
    update();
  });
  backgroundChanged();
}

CanvasWidget::~CanvasWidget() {
  cancelInput();
  if (canvas_.isOpen()) canvas_.setInputSource(nullptr);
}

QColor CanvasWidget::colourOf(int number) {
  return paletteColour(number);
}

QBrush CanvasWidget::brushOf(int fill, const QString& pattern, const QColor& colour) {
  switch (fill) {
    case 0:
      return QBrush(colour, Qt::SolidPattern);
    case 1:
      return QBrush(colour, Qt::FDiagPattern);  // "\"
    case 2:
      return QBrush(colour, Qt::CrossPattern);
    case 3:
      return QBrush(colour, Qt::DiagCrossPattern);
    case 4:
      return QBrush(colour, Qt::BDiagPattern);  // "/"
    case 5:
      return QBrush(colour, Qt::HorPattern);
    case 6:
      return QBrush(colour, Qt::VerPattern);
    case -1: {
      // Eight rows of eight bits, the high bit leftmost.
      QImage cell(8, 8, QImage::Format_MonoLSB);
      cell.setColor(0, qRgba(0, 0, 0, 0));
      cell.setColor(1, colour.rgb());
      cell.fill(0);
      for (int row = 0; row < 8; ++row) {
        bool ok = false;
        const int bits = pattern.mid(row * 2, 2).toInt(&ok, 16);
        if (!ok) continue;
        for (int col = 0; col < 8; ++col)
          if (bits & (0x80 >> col)) cell.setPixel(col, row, 1);
      }
      QBrush b(colour);
      b.setTexture(QBitmap::fromImage(cell));
      return b;
    }
    default:
      return Qt::NoBrush;
  }
}

// ---------------------------------------------------------------- view

CanvasWidget::Affine CanvasWidget::pixelToMap() const {
  Affine a;
  if (const auto& c = canvas_.calibration()) {
    const double dpx = c->pixel2.x() - c->pixel1.x();
    const double dpy = c->pixel2.y() - c->pixel1.y();
    if (dpx != 0 && dpy != 0) {
      a.ax = (c->map2.x() - c->map1.x()) / dpx;
      a.bx = c->map1.x() - a.ax * c->pixel1.x();
      a.ay = (c->map2.y() - c->map1.y()) / dpy;
      a.by = c->map1.y() - a.ay * c->pixel1.y();
      return a;
    }
  }
  // Uncalibrated: a pixel is a metre, the lower left corner at (0, 0).
  a.by = bitmapSize_.height();
  return a;
}

QRectF CanvasWidget::backgroundExtent() const {
  if (bitmapSize_.isEmpty()) return {};
  const Affine a = pixelToMap();
  const QPointF p1(a.bx, a.by);
  const QPointF p2(a.ax * bitmapSize_.width() + a.bx, a.ay * bitmapSize_.height() + a.by);
  return QRectF(p1, p2).normalized();
}

QPointF CanvasWidget::toScreen(QPointF m) const {
  return {(m.x() - centre_.x()) / mpp_ + width() / 2.0,
          height() / 2.0 - (m.y() - centre_.y()) / mpp_};
}

QPointF CanvasWidget::toMap(QPointF s) const {
  return {centre_.x() + (s.x() - width() / 2.0) * mpp_,
          centre_.y() - (s.y() - height() / 2.0) * mpp_};
}

void CanvasWidget::updatePixelSize() {
  canvas_.setPixelSize(mpp_);
}

void CanvasWidget::zoomTo(QPointF centre, double metresPerPixel) {
  if (!(metresPerPixel > 0) || !std::isfinite(metresPerPixel)) return;
  centre_ = centre;
  mpp_ = std::clamp(metresPerPixel, 1e-4, 1e5);
  fitted_ = true;
  updatePixelSize();
  update();
}

void CanvasWidget::zoomBy(double factor) {
  zoomTo(centre_, mpp_ / factor);
}

void CanvasWidget::pan(double dx, double dy) {
  zoomTo({centre_.x() - dx * mpp_, centre_.y() + dy * mpp_}, mpp_);
}

void CanvasWidget::fit() {
  QRectF r = backgroundExtent();
  if (r.isEmpty()) {
    for (const Drawable& d : canvas_.displayList()) {
      for (const Ring& ring : d.rings) r = r.united(boundsOf(ring));
      if (d.kind != Drawable::Polygon) r = r.united(QRectF(d.a, d.b).normalized());
    }
  }
  if (r.width() <= 0 || r.height() <= 0) r = QRectF(0, 0, 100, 200);
  const double w = std::max(width(), 1), h = std::max(height(), 1);
  zoomTo(r.center(), std::max(r.width() / w, r.height() / h) * 1.02);
  // Until the user moves the view, a new size fits the map again.
  followSize_ = true;
}

void CanvasWidget::backgroundChanged() {
  const QString path = canvas_.backgroundImage();
  const QSize blank = canvas_.blankBackground();
  if (path == loadedPath_ && blank == loadedBlank_) return;
  loadedPath_ = path;
  loadedBlank_ = blank;
  levels_.clear();
  exactScaled_ = {};
  bitmapSize_ = blank;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  // The reader keeps to its allocation limit: a forged header cannot ask
  // for more memory than that.
  QImageReader reader(path);
  QImage full = reader.read();
  if (full.isNull()) return;
  bitmapSize_ = full.size();
  levels_.push_back(full.convertToFormat(QImage::Format_RGB32));
  while (levels_.back().width() / 2 >= kCanvasSmallestLevel &&
         levels_.back().height() / 2 >= kCanvasSmallestLevel)
    levels_.push_back(levels_.back().scaled(levels_.back().size() / 2, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation));
  if (!fitted_) fit();
}

// ---------------------------------------------------------------- painting

const QImage& CanvasWidget::levelFor(double bitmapPerScreen) const {
  int level = bitmapPerScreen > 1 ? int(std::floor(std::log2(bitmapPerScreen))) : 0;
  level = std::clamp(level, 0, int(levels_.size()) - 1);
  return levels_[std::size_t(level)];
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintView(p);
}

void CanvasWidget::paintView(QPainter& p) {
  p.fillRect(rect(), Qt::white);
  // Background: the visible part of the copy nearest the zoom, or of a copy
  // made at this very zoom while it is small enough to keep.
  if (!bitmapSize_.isEmpty() && !levels_.empty()) {
    const Affine a = pixelToMap();
    const QPointF tl = toScreen({a.bx, a.by});
    const QPointF br =
        toScreen({a.ax * bitmapSize_.width() + a.bx, a.ay * bitmapSize_.height() + a.by});
    const QRectF whole = QRectF(tl, br).normalized();
    const QRectF target = whole.intersected(QRectF(rect()));
    if (!target.isEmpty()) {
      const QSize exact = whole.size().toSize();
      const qint64 exactArea = qint64(exact.width()) * exact.height();
      const QImage* img = nullptr;
      if (exactArea > 0 && exactArea <= 4 * qint64(width()) * height()) {
        if (exactScaled_.size() != exact) {
          const QImage& from = levelFor(double(bitmapSize_.width()) / exact.width());
          exactScaled_ = from.scaled(exact, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Unscaled at whole pixels: the painter's fast path.
        const QPoint at = whole.topLeft().toPoint();
        const QRect visible = QRect(at, exact).intersected(rect());
        p.drawImage(visible.topLeft(), exactScaled_, visible.translated(-at));
        img = nullptr;
      } else {
        img = &levelFor(mpp_ / std::abs(a.ax));
      }
      if (img) {
        const double kx = img->width() / whole.width(), ky = img->height() / whole.height();
        const QRectF source((target.left() - whole.left()) * kx, (target.top() - whole.top()) * ky,
                            target.width() * kx, target.height() * ky);
        p.drawImage(target, *img, source);
      }
    }
  }

  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF view = QRectF(rect()).adjusted(-2, -2, 2, 2);
  for (const Drawable& d : canvas_.displayList()) {
    const QColor colour = colourOf(d.colour);
    switch (d.kind) {
      case Drawable::Polygon: {
        if (d.rings.size() == 1) {
          // The common parcel: a plain polygon, cheaper than a path.
          const Ring& ring = d.rings.front();
          QPolygonF poly;
          poly.reserve(qsizetype(ring.size()));
          for (const QPointF& q : ring) poly << toScreen(q);
          if (!poly.boundingRect().intersects(view)) break;
          p.setPen(penOf(d.lineStyle, colour));
          p.setBrush(brushOf(d.fill, d.pattern, colour));
          p.drawPolygon(poly);
          break;
        }
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const Ring& ring : d.rings) {
          QPolygonF poly;
          poly.reserve(qsizetype(ring.size()));
          for (const QPointF& q : ring) poly << toScreen(q);
          path.addPolygon(poly);
          path.closeSubpath();
        }
        if (!path.boundingRect().intersects(view)) break;
        p.setPen(penOf(d.lineStyle, colour));
        p.setBrush(brushOf(d.fill, d.pattern, colour));
        p.drawPath(path);
        break;
      }
      case Drawable::Line:
        p.setPen(penOf(d.lineStyle, colour));
        p.drawLine(toScreen(d.a), toScreen(d.b));
        break;
      case Drawable::Circle: {
        p.setPen(penOf(d.lineStyle, colour));
        p.setBrush(Qt::NoBrush);
        const double r = d.radius / mpp_;
        p.drawEllipse(toScreen(d.a), r, r);
        break;
      }
      case Drawable::Text: {
        const double px = d.radius / mpp_;
        if (px < 2 || px > 2000) break;
        QFont f = font();
        f.setPixelSize(std::max(1, int(std::lround(px))));
        p.save();
        p.setFont(f);
        p.setPen(colour);
        p.translate(toScreen(d.a));
        p.rotate(-d.angle);
        p.drawText(QPointF(0, 0), d.text);
        p.restore();
        break;
      }
    }
  }

  // The rubber line or rectangle of a wait.
  if (loop_ && base_ && pointer_) {
    QPen pen(Qt::black, 1, Qt::DashLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF a = toScreen(*base_), b = toScreen(*pointer_);
    if (baseMode_ == 2)
      p.drawRect(QRectF(a, b).normalized());
    else
      p.drawLine(a, b);
  }
}

void CanvasWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!fitted_ || followSize_) fit();
  updatePixelSize();
}

// ---------------------------------------------------------------- input

PointInput CanvasWidget::getPoint(const QString& prompt, std::optional<QPointF> base, int mode) {
  if (loop_ || !isVisible()) return {};
  QPointer<CanvasWidget> self(this);
  base_ = base;
  baseMode_ = mode;
  result_ = {};
  Q_EMIT promptChanged(prompt);
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  if (!self) return {};
  loop_ = nullptr;
  base_.reset();
  Q_EMIT promptChanged({});
  update();
  return result_;
}

void CanvasWidget::finishInput(int code, QPointF point) {
  if (!loop_) return;
  result_ = {code, point};
  loop_->quit();
}

void CanvasWidget::cancelInput() {
  finishInput(27, {});
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  const QPointF m = toMap(e->position());
  if (e->button() == Qt::MiddleButton) {
    dragFrom_ = e->position();
    return;
  }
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
  mpp_ /= factor;
  // Keep the point under the pointer where it is.
  const QPointF after = toMap(e->position());
  zoomTo(centre_ + (before - after), mpp_);
}

void CanvasWidget::keyPressEvent(QKeyEvent* e) {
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
  cancelInput();
  QWidget::hideEvent(e);
}

}  // namespace ralvo::cad
