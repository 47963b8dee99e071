// SPDX-License-Identifier: MIT
// The canvas's print: the drawing at a scale over A4 pages, with its title.
#include "platform/cad/MapPrinter.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingPainter.h"
#include "platform/ui/Messages.h"

namespace ralvo::cad {

namespace {

// Splits a rectangle of map metres into page-sized tiles and paints each through one map-to-device
// transform. The setters only store state; PrintArea checks it, works out the page grid, reads the
// background and builds a paint job, which the runner given to the constructor calls with a
// painter and a device. BeginPrint clears the state of the last print, so the mode, title and
// background must be set after it and before PrintArea.
constexpr int kPrintErr = 482;  // the runtime's printer error
// A pen width step on paper; a screen pixel is about a quarter millimetre.
constexpr double kPenStepMm = 0.2;
constexpr double kHatchStepMm = 0.26;

QSize bitmapSizeOf(const CadCanvas& canvas) {
  QFile f;
  // Asks the reader for the size alone, without decoding the pixels; a background that is missing
  // or unreadable falls back to the blank one's size.
  if (!canvas.backgroundImage().isEmpty() &&
      files::openRegularFile(f, canvas.backgroundImage(), true)) {
    QImageReader reader(&f);
    const QSize s = reader.size();
    if (s.isValid()) return s;
  }
  return canvas.blankBackground();
}

}  // namespace

PageGrid pageGrid(QSizeF areaMm, QSizeF pageMm) {
  // A hair over a page is still one page: the figures' edges are exact.
  constexpr double slack = 1e-6;
  PageGrid g;
  // At least one page: a side of zero gives ceil(-0.000001), which is 0, and is raised to 1.
  g.columns = std::max(1, int(std::ceil(areaMm.width() / pageMm.width() - slack)));
  g.rows = std::max(1, int(std::ceil(areaMm.height() / pageMm.height() - slack)));
  return g;
}

MapPrinter::MapPrinter(const CadCanvas& canvas, JobRunner runner)
    : canvas_(canvas), runner_(std::move(runner)) {}

void MapPrinter::BeginPrint() {
  // The title's font is not reset and carries over from the print before.
  printing_ = false;
  title_.clear();
  titleSet_ = false;
  background_ = false;
  pages_ = 0;
}

void MapPrinter::SetPrintMode(int mode) {
  printing_ = mode == 1;
}

void MapPrinter::SetPrintTitleFont(const QString& family, double points, int style) {
  titleFamily_ = family;
  titlePoints_ = points > 0 ? points : 14;
  titleStyle_ = style;
}

void MapPrinter::SetPrintTitle(double xMm, double yMm, const QString& text) {
  titleX_ = xMm;
  titleY_ = yMm;
  title_ = text;
  titleSet_ = true;
}

QRectF MapPrinter::wholeDrawing() const {
  const QRectF bitmap = backgroundExtent(canvas_.calibration(), bitmapSizeOf(canvas_));
  return bitmap.isEmpty() ? drawablesExtent(canvas_.displayList()) : bitmap;
}

void MapPrinter::PrintArea(double leftMm, double topMm, double x1, double y1, double x2, double y2,
                           double unit, double scale) {
  if (!printing_) throw Error(kPrintErr, QStringLiteral("Tulostusta ei ole aloitettu."));
  // Written as !(x > 0) so that NaN is refused too.
  if (!(scale > 0) || !(unit > 0) || !std::isfinite(scale) || !std::isfinite(unit))
    throw Error(kPrintErr, QStringLiteral("Tulosteen mittakaava ei kelpaa."));
  const QRectF area = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0
                          ? wholeDrawing()
                          : QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  if (area.width() <= 0 && area.height() <= 0)
    throw Error(kPrintErr, QStringLiteral("Kartalla ei ole tulostettavaa."));
  // With unit 1000 and scale 500 a metre is 2 mm. Margins of 20 and 30 leave 180 x 257 mm, so an
  // area of 200 x 100 m, 400 x 200 mm on paper, takes 3 columns and 1 row, each tile covering 90 x
  // 128.5 m.
  const double mmPerMetre = unit / scale;
  const QSizeF pageMm(kPaperWidthMm - leftMm - kPrintRightMm,
                      kPaperHeightMm - topMm - kPrintBottomMm);
  if (pageMm.width() <= 0 || pageMm.height() <= 0)
    throw Error(kPrintErr, QStringLiteral("Tulosteen reunukset eivät mahdu paperille."));
  const PageGrid grid = pageGrid(area.size() * mmPerMetre, pageMm);
  if (grid.pages() > 1)
    ui::information(QStringLiteral("Kartta ei mahdu mittakaavassa 1:%1 yhdelle sivulle. Se "
                                   "tulostetaan %2 sivulle (%3 x %4).")
                        .arg(std::llround(scale))
                        .arg(grid.pages())
                        .arg(grid.columns)
                        .arg(grid.rows));
  const double tileW = pageMm.width() / mmPerMetre, tileH = pageMm.height() / mmPerMetre;
  QImage bitmap;
  // Read as the map reads it: only a file, never waited on; the image
  // reader's allocation limit bounds the decoding.
  if (QFile f; background_ && !canvas_.backgroundImage().isEmpty() &&
               files::openRegularFile(f, canvas_.backgroundImage(), true)) {
    QImageReader reader(&f);
    // A failed read leaves the bitmap null, and the figures are printed without it.
    bitmap = reader.read();
  }
  const QRectF bitmapArea = backgroundExtent(canvas_.calibration(), bitmap.size());

  // Captures PrintArea's locals by reference, so the runner must finish with the job before it
  // returns.
  const auto paint = [&](QPainter& p, QPagedPaintDevice& device) {
    const double pxPerMm = device.logicalDpiX() / 25.4;
    PaintStyle style;
    style.cosmetic = false;
    style.penUnit = kPenStepMm * pxPerMm;
    style.patternScale = kHatchStepMm * pxPerMm;
    style.largestTextPx = 1e6;
    const QRectF printable(leftMm * pxPerMm, topMm * pxPerMm, pageMm.width() * pxPerMm,
                           pageMm.height() * pxPerMm);
    QFont titleFont(titleFamily_);
    titleFont.setPointSizeF(titlePoints_);
    // Style bits: 1 is bold, 2 is italic, 3 both.
    titleFont.setBold(titleStyle_ & 1);
    titleFont.setItalic(titleStyle_ & 2);
    bool first = true;
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        // The device starts on its first page, so a new one is asked for only before the later
        // ones.
        if (!first) device.newPage();
        first = false;
        const double left = area.left() + column * tileW;
        // Map y grows upwards: bottom() is the larger y of the rectangle, so row 0 is the top of
        // the map and later rows step down.
        const double top = area.bottom() - row * tileH;
        const double k = mmPerMetre * pxPerMm;
        const MapToDevice m{k, printable.left() - k * left, printable.top() + k * top};
        p.save();
        // Keeps figures off the margins and outside the asked area, which may end partway through
        // the last tile.
        p.setClipRect(printable.intersected(
            QRectF(m(QPointF(area.left(), area.bottom())), m(QPointF(area.right(), area.top())))
                .normalized()));
        if (!bitmap.isNull())
          p.drawImage(QRectF(m(QPointF(bitmapArea.left(), bitmapArea.bottom())),
                             m(QPointF(bitmapArea.right(), bitmapArea.top()))),
                      bitmap);
        paintDrawables(p, canvas_.displayList(), m, style);
        // Lifts the clip before the title is drawn, as it lies above the printable rectangle and
        // would be cut away.
        p.restore();
        if (titleSet_) {
          p.save();
          p.setFont(titleFont);
          p.setPen(Qt::black);
          p.drawText(QPointF((leftMm + titleX_) * pxPerMm, titleY_ * pxPerMm), title_);
          p.restore();
        }
      }
  };
  // A print the user gave up leaves the page count as it was.
  if (runner_ && runner_(QStringLiteral("Kartta"), paint)) pages_ = grid.pages();
}

}  // namespace ralvo::cad
