// SPDX-License-Identifier: MIT
#pragma once
// The map canvas on screen: paints the canvas's display list over its
// background bitmap, zooms, pans and fits, and gives the canvas its points
// (clicks) while a command waits for one.
//
// The background is kept as prescaled copies (halves of halves), each made
// when a view first needs it, and a frame draws only the visible part of the
// copy nearest the zoom; at full detail only that part is read. Figures are drawn in screen pixels:
// pens are cosmetic and hatches keep their spacing at any zoom.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/CadCanvas.h"

class QEventLoop;

namespace ralvo::cad {

class CanvasWidget : public QWidget, public InputSource {
  Q_OBJECT
 public:
  explicit CanvasWidget(CadCanvas& canvas, QWidget* parent = nullptr);
  ~CanvasWidget() override;

  CadCanvas& canvas() { return canvas_; }

  // The view: the map point at the centre and metres per screen pixel.
  void zoomTo(QPointF centre, double metresPerPixel);
  void zoomBy(double factor);
  void pan(double dxPixels, double dyPixels);
  // The whole background (or the drawing without one) in view. A picture
  // set since the last calibration is painted only after this, a zoomTo or
  // a calibration.
  void fit();
  double metresPerPixel() const { return mpp_; }
  QPointF toScreen(QPointF map) const;
  QPointF toMap(QPointF screen) const;
  // The background's extent in map metres; empty without one.
  QRectF backgroundExtent() const;

  // Waits in a nested loop for a left click (13) or a right click, Esc or
  // the widget closing (27).
  PointInput getPoint(const QString& prompt, std::optional<QPointF> base, int mode) override;
  bool waiting() const { return loop_ != nullptr; }
  // Ends a wait as cancelled (the session ends or the window closes).
  void cancelInput();

  // The palette of colour numbers (modulo 14).
  static QColor colourOf(int number);
  // The pen of a line style (> 0 pixels wide, -1 .. -4 dashed) in a colour.
  static QPen penOf(int lineStyle, const QColor& colour);
  // The brush of a fill style in a colour; Qt::NoBrush for 7.
  static QBrush brushOf(int fill, const QString& pattern, const QColor& colour);

  // Paints the view into any painter of the widget's size (benchmarks).
  void paintView(QPainter& p);

 Q_SIGNALS:
  void promptChanged(const QString& prompt);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void backgroundChanged();
  // The view, leaving a new picture unpainted.
  void setView(QPointF centre, double metresPerPixel);
  void fitView();
  void updatePixelSize();
  void finishInput(int code, QPointF point);
  int levelFor(double bitmapPerScreen) const;
  // The copy at the zoom whose whole is `exact`, of `inView` of it at least.
  void scaleExactly(QSize exact, const QRect& inView);

  CadCanvas& canvas_;
  QString loadedPath_;
  QSize loadedBlank_;
  BackgroundLevels background_;
  QImage exactScaled_;  // the bitmap at the last zoom, when small: the part
  QSize exactSize_;     // of the whole of this size
  QRect exactPart_;     // at this place in it
  QSize bitmapSize_;
  QPointF centre_{50, 100};
  double mpp_ = 1;
  bool fitted_ = false;
  bool followSize_ = false;
  // A new picture waits for its size on the map; nothing is painted.
  bool awaitingScale_ = false;
  std::optional<Calibration> calibrationSeen_;
  QEventLoop* loop_ = nullptr;
  PointInput result_;
  std::optional<QPointF> base_;
  int baseMode_ = 0;
  std::optional<QPointF> pointer_;
  std::optional<QPointF> dragFrom_;
};

}  // namespace ralvo::cad
