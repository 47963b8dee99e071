// SPDX-License-Identifier: MIT
// The printed map: its size on paper at the scale (measured on the rendered
// PDF), the title, pages tiled when the drawing outgrows one, and the
// background left out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/MapPrinter.h"
#include "support/BmpFiles.h"
#include "support/ChildProcess.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

class MapPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    c.SelectWorkSlot(1);
    c.CreateDrawing(dir.filePath(QStringLiteral("kartta")), 40);
    c.AddLayer(QStringLiteral("LOHKOT"), 7, 1);
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  }
  void square(double side) {
    c.BeginPolygon({}, 7, {});
    for (const QPointF& p :
         {QPointF(0, 0), QPointF(side, 0), QPointF(side, side), QPointF(0, side)})
      c.AddVertex(p.x(), p.y());
    c.EndPolygon({}, 2, 0, 0);
    c.SetRedrawMode(0);
    c.Redraw();
  }
  cad::MapPrinter::JobRunner pdf() {
    return [this](const QString&, const cad::MapPrinter::PaintJob& paint) {
      QPdfWriter w(pdfPath);
      w.setResolution(600);
      w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
      QPainter p(&w);
      paint(p, w);
      return true;
    };
  }
  void print(double scale, const QString& title = {}, int background = 0) {
    cad::MapPrinter m(c, pdf());
    m.BeginPrint();
    m.SetPrintMode(1);
    if (!title.isEmpty()) m.SetPrintTitle(0, 10, title);
    m.SetPrintBackground(background);
    m.PrintArea(20, 15, 0, 0, 0, 0, 1000, scale);
    m.SetPrintMode(0);
    pages = m.pages();
  }
  // The first page at 254 dpi (ten pixels a millimetre), in grey.
  QImage page() {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), pdfPath, dir.filePath(QStringLiteral("sivu"))});
    p.waitForFinished(60000);
    return QImage(dir.filePath(QStringLiteral("sivu.pgm")));
  }
  static QRect darkArea(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) r = r.united(QRect(x, y, 1, 1));
    return r;
  }

  QTemporaryDir dir;
  QString pdfPath = dir.filePath(QStringLiteral("kartta.pdf"));
  cad::CadCanvas c;
  int pages = 0;
};

}  // namespace

TEST_F(MapPrint, ASquareSpansItsScaledSizeOnPaper) {
  const struct {
    double scale;
    int pixels;
  } cases[] = {{1000, 1000}, {2000, 500}};
  for (const auto& k : cases) {
    square(100);
    print(k.scale);
    const QRect r = darkArea(page());
    EXPECT_NEAR(r.width(), k.pixels, 3) << k.scale;
    EXPECT_NEAR(r.height(), k.pixels, 3) << k.scale;
    // Its upper left corner at the margins: 20 mm from the left, 15 from the top.
    EXPECT_NEAR(r.left(), 200, 3) << k.scale;
    EXPECT_NEAR(r.top(), 150, 3) << k.scale;
    EXPECT_EQ(pages, 1);
  }
}

TEST_F(MapPrint, TitleIsPrintedAndNoTitleNone) {
  square(100);
  print(1000, QStringLiteral("          Kotitilan pellot"));
  EXPECT_TRUE(test::pdfText(pdfPath).contains(QStringLiteral("Kotitilan pellot")));
  print(1000);
  EXPECT_FALSE(test::pdfText(pdfPath).contains(QStringLiteral("Kotitilan")));
}

TEST_F(MapPrint, DrawingLargerThanThePageIsTiledAfterANotice) {
  square(400);  // 400 mm at 1:1000: three pages across, two down
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  print(1000);
  EXPECT_EQ(pages, 6);
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("6 sivulle")));
  EXPECT_EQ(test::pdfText(pdfPath).count(u'\f'), 6);
  // One page holds 180 x 272 mm: a map of exactly that size is one page.
  EXPECT_EQ(cad::pageGrid({180, 272}, {180, 272}).pages(), 1);
  EXPECT_EQ(cad::pageGrid({180.5, 10}, {180, 272}).columns, 2);
}

TEST_F(MapPrint, WholeDrawingIsTheBackgroundAndTheBackgroundIsNotPrinted) {
  test::BmpSpec s;
  s.width = 100;
  s.height = 50;
  s.red = s.green = s.blue = 0;  // a black bitmap
  c.SetBackgroundImage(test::writeBmp(dir.filePath(QStringLiteral("tausta.bmp")), s));
  c.CalibrateBackground(0, 50, 0, 0, 100, 0, 150, 100);  // 150 x 100 m
  EXPECT_EQ(cad::MapPrinter(c, {}).wholeDrawing(), QRectF(0, 0, 150, 100));
  square(10);
  print(1000);
  const QRect r = darkArea(page());
  // Only the 10 m square: 100 pixels, at the background's lower left corner.
  EXPECT_NEAR(r.width(), 100, 3);
  EXPECT_NEAR(r.top(), 150 + 900, 3);
}

// A background picture another program replaced by a pipe after it was
// chosen: the print reads it as the map does, never waiting on the pipe.
TEST_F(MapPrint, ABackgroundReplacedByAPipeIsNotWaitedOn) {
  const QString kuva = test::writeBmp(dir.filePath(QStringLiteral("tausta.bmp")), {});
  c.SetBackgroundImage(kuva);
  c.CalibrateBackground(0, 50, 0, 0, 100, 0, 150, 100);
  square(10);
  ASSERT_TRUE(QFile::remove(kuva));
  ASSERT_EQ(::mkfifo(QFile::encodeName(kuva).constData(), 0600), 0);
  const int koodi = test::runInChild([&] {
    ::alarm(20);
    try {
      print(1000, {}, 1);
    } catch (const Error&) {
      // Refused in words: an answer too.
    }
    return 0;
  });
  EXPECT_EQ(koodi, 0) << "-1: the print waited on the pipe";
}

TEST_F(MapPrint, PrintOutsideThePrintModeOrAtNoScaleFails) {
  square(100);
  cad::MapPrinter m(c, pdf());
  m.BeginPrint();
  EXPECT_THROW(m.PrintArea(20, 15, 0, 0, 0, 0, 1000, 1000), Error);
  m.SetPrintMode(1);
  EXPECT_THROW(m.PrintArea(20, 15, 0, 0, 0, 0, 1000, 0), Error);
}
