// SPDX-License-Identifier: MIT
#pragma once
// The canvas's print: the map's drawing at a scale on A4 pages, with a title
// above it. The figures are those on screen (the display list), painted by
// the screen's painter with pens and hatches in millimetres; the background
// bitmap only when asked. A drawing larger than the page at its scale goes
// over several pages, after a notice.
//
// The operations keep the order the map routine calls them in: BeginPrint,
// SetPrintMode(1), the options, the title, PrintArea, SetPrintMode(0).

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace ralvo::cad {

class CadCanvas;

// The paper: A4 upright, in millimetres, and the margins that PrintArea's
// left and top do not give.
inline constexpr double kPaperWidthMm = 210, kPaperHeightMm = 297;
inline constexpr double kPrintRightMm = 10, kPrintBottomMm = 10;

// How many pages an area of that size takes when each holds `page`.
struct PageGrid {
  int columns = 1, rows = 1;
  int pages() const { return columns * rows; }
};
PageGrid pageGrid(QSizeF areaMm, QSizeF pageMm);

class MapPrinter {
 public:
  using PaintJob = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;
  // Runs the job on a device set to A4 upright without margins (printer or
  // PDF); false when the user gave it up, ralvo::Error when it failed.
  using JobRunner = std::function<bool(const QString& documentName, const PaintJob& paint)>;

  MapPrinter(const CadCanvas& canvas, JobRunner runner);

  void BeginPrint();
  // 1 starts the print, 0 ends it; PrintArea prints only in between.
  void SetPrintMode(int mode);
  // The layout has one mode: both options are taken as given.
  void SetPrintOptionA(int) {}
  void SetPrintOptionB(int) {}
  void SetPrintTitleFont(const QString& family, double points, int style);
  // The title's baseline at (x, y) mm from the printed area's left edge and
  // the paper's top.
  void SetPrintTitle(double xMm, double yMm, const QString& text);
  void SetPrintBackground(int on) { background_ = on != 0; }
  // Prints x1, y1 - x2, y2 (map metres; all zero: the whole drawing) at
  // 1:scale, a metre being unit / scale mm on paper, its upper left corner
  // leftMm and topMm from the paper's corner. Throws ralvo::Error.
  void PrintArea(double leftMm, double topMm, double x1, double y1, double x2, double y2,
                 double unit, double scale);

  const QString& title() const { return title_; }
  bool titleSet() const { return titleSet_; }
  // The pages of the last print.
  int pages() const { return pages_; }
  // The whole drawing: the calibrated background's rectangle, else what the
  // figures cover.
  QRectF wholeDrawing() const;

 private:
  const CadCanvas& canvas_;
  JobRunner runner_;
  bool printing_ = false;
  QString titleFamily_ = QStringLiteral("Arial");
  double titlePoints_ = 14;
  int titleStyle_ = 0;
  QString title_;
  bool titleSet_ = false;
  double titleX_ = 0, titleY_ = 10;
  bool background_ = false;
  int pages_ = 0;
};

}  // namespace ralvo::cad
