// SPDX-License-Identifier: MIT
// The canvas on screen, painted offscreen: a parcel's edge where its
// calibrated coordinates say, the hatch in its direction, a hidden layer
// left out, the background under it all; and the point input's loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_tausta.h"
#include "planwindow/PlanWindowState.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/PictureCheck.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

class CanvasProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    gKarttakerrokset = {kLohkot, kEsteet, kViivat};
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila"));
    const QString kansio = juuri + QStringLiteral("/tila");
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    taulu = kansio + QStringLiteral("/pelto");
    test::BmpSpec s;
    s.width = 1000;
    s.height = 500;
    s.red = 200;
    s.blue = 200;  // pale green
    const QString bmp = test::writeBmp(kansio + QStringLiteral("/pelto.bmp"), s);
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("400"), QStringLiteral("200"));
    c.SetCurrentLayer(kLohkot);
    c.BeginPolygon({}, 1, {});
    for (const QPointF p :
         {QPointF(100, 50), QPointF(300, 50), QPointF(300, 150), QPointF(100, 150)})
      c.AddVertex(p.x(), p.y());
    c.EndPolygon({}, 2, 0, 0);
    c.UseTable({});
    test::MessageScript viestit;
    ASSERT_EQ(NaytaTausta(c, taulu, bmp), bmp);
    bool mittakaava = false;
    ASSERT_TRUE(KalibroiKartta(c, taulu, bmp, mittakaava));
  }
  QImage piirra(const QStringList& nakyvat) {
    bool tulos = false;
    EXPECT_TRUE(NaytaKerrokset(tulos, taulu, 1, c, true, nakyvat, true));
    cad::CanvasWidget w(c);
    w.resize(500, 250);
    w.zoomTo({200, 100}, 0.8);  // the whole map, 0.8 m a pixel
    QImage kuva(w.size(), QImage::Format_RGB32);
    QPainter p(&kuva);
    w.paintView(p);
    return kuva;
  }
  static bool sininen(QRgb v) { return v == qRgb(0, 0, 255); }

  test::TempProgramFolder ohjelma;
  cad::CadCanvas c;
  QString taulu;
};

}  // namespace

TEST_F(CanvasProbe, ParcelEdgeLiesAtItsCalibratedPointOverTheBackground) {
  const QImage kuva = piirra({kLohkot});
  EXPECT_EQ(kuva.pixel(20, 20), qRgb(200, 255, 200));
  // (100, 50) m is pixel (125, 187.5); the edge runs along x = 125.
  EXPECT_TRUE(sininen(kuva.pixel(125, 170)));
  EXPECT_TRUE(sininen(kuva.pixel(124, 170)) == false || sininen(kuva.pixel(126, 170)) == false);
  bool alareuna = false;
  for (int y = 186; y <= 189; ++y) alareuna = alareuna || sininen(kuva.pixel(200, y));
  EXPECT_TRUE(alareuna);
  EXPECT_FALSE(sininen(kuva.pixel(120, 170)));  // outside, background only
}

TEST_F(CanvasProbe, DownwardHatchRunsFromUpperLeftToLowerRight) {
  const QImage kuva = piirra({kLohkot});
  int alas = 0, ylos = 0;
  for (int y = 70; y < 170; ++y)
    for (int x = 140; x < 360; ++x) {
      if (!sininen(kuva.pixel(x, y))) continue;
      alas += sininen(kuva.pixel(x + 1, y + 1)) ? 1 : 0;
      ylos += sininen(kuva.pixel(x + 1, y - 1)) ? 1 : 0;
    }
  EXPECT_GT(alas, 100);
  EXPECT_LT(ylos, alas / 10);
}

TEST_F(CanvasProbe, AHiddenLayerIsNotDrawn) {
  const QImage kuva = piirra({kEsteet});
  int siniset = 0;
  for (int y = 0; y < kuva.height(); ++y)
    for (int x = 0; x < kuva.width(); ++x) siniset += sininen(kuva.pixel(x, y)) ? 1 : 0;
  EXPECT_EQ(siniset, 0);
}

TEST_F(CanvasProbe, AZoomedInBackgroundShowsThePartInViewInItsPlace) {
  // A ramp across the 1000 x 500 background of 400 x 200 m, seen off its
  // centre at 1.5 bitmap pixels a screen pixel: the copy at this zoom is made
  // of the part in view only, and each pixel still shows the bitmap's pixel
  // under it.
  QImage ramp(1000, 500, QImage::Format_RGB32);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 1000; ++x) ramp.setPixel(x, y, qRgb(x / 4, y / 2, 90));
  test::BmpSpec s;
  s.picture = ramp;
  test::writeBmp(HaeKarttojenJuurikansio() + QStringLiteral("/tila/pelto.bmp"), s);
  bool tulos = false;
  ASSERT_TRUE(NaytaKerrokset(tulos, taulu, 1, c, true, {kEsteet}, true));  // no figures
  cad::CanvasWidget w(c);
  w.resize(500, 250);
  w.zoomTo({250, 60}, 0.6);
  QImage kuva(w.size(), QImage::Format_RGB32);
  const auto pahin = [&] {
    QPainter p(&kuva);
    w.paintView(p);
    int worst = 0;
    for (int y = 5; y < 220; y += 15)
      for (int x = 5; x < 495; x += 15) {
        const QPointF m = w.toMap({x + 0.5, y + 0.5});
        const QRgb bitmap = ramp.pixel(std::clamp(int(m.x() * 2.5), 0, 999),
                                       std::clamp(int((200 - m.y()) * 2.5), 0, 499));
        const QRgb shown = kuva.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(shown) - qRed(bitmap)),
                          std::abs(qGreen(shown) - qGreen(bitmap))});
      }
    return worst;
  };
  EXPECT_LE(pahin(), 2);
  EXPECT_EQ(kuva.pixel(250, 240), qRgb(255, 255, 255));  // below the map
  // At the same zoom a pan of 150 pixels, past the copy's margin of 64: the
  // new strip shows the bitmap too, not what the old copy held.
  w.pan(150, 0);
  EXPECT_LE(pahin(), 2);
}

// "Hae tausta" on a map in view: the new picture has no size on the map
// until the notice of the default size is answered. Painted behind the
// notice, it came out at the last map's scale, a magnified corner; nothing
// of it shows there now, and it shows whole once calibrated and fitted.
// Hidden and shown again, it keeps its place without a new calibration.
TEST_F(CanvasProbe, ANewPictureIsNotPaintedBeforeTheMapsSizeIsKnown) {
  cad::CanvasWidget w(c);
  w.resize(500, 250);
  w.fit();
  const auto kuva = [&w] {
    QImage k(w.size(), QImage::Format_RGB32);
    QPainter p(&k);
    w.paintView(p);
    return k;
  };
  const auto punaisia = [](const QImage& k) {
    int n = 0;
    for (int y = 0; y < k.height(); ++y)
      for (int x = 0; x < k.width(); ++x) n += k.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return n;
  };
  ASSERT_GT(kuva().pixelColor(250, 125).green(), 250);  // the first map, pale green
  test::BmpSpec s;
  s.width = 200;
  s.height = 100;
  s.green = 0;
  s.blue = 0;  // red
  const QString toinen =
      test::writeBmp(HaeKarttojenJuurikansio() + QStringLiteral("/tila/toinen.bmp"), s);
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    ASSERT_EQ(HaeUusiTausta(c, taulu, [&](const QString&, const QString&) { return toinen; }),
              toinen);
  }
  int ilmoituksenTakana = -1;
  const ui::MessageHandler ennen = ui::setMessageHandler([&](const ui::Message&) {
    ilmoituksenTakana = punaisia(kuva());
    return int(ui::Ok);
  });
  bool mittakaava = true;
  const bool kalibroitu = KalibroiKartta(c, taulu, toinen, mittakaava);
  ui::setMessageHandler(ennen);
  ASSERT_TRUE(kalibroitu);
  EXPECT_FALSE(mittakaava);
  EXPECT_EQ(ilmoituksenTakana, 0) << "the picture painted before its size was known";
  w.fit();
  // The default 100 m x 200 m whole at the canvas's height: some 120 x 245.
  const int koko = punaisia(kuva());
  EXPECT_GT(koko, 115 * 240);

  test::MessageScript viestit;
  ASSERT_EQ(PiilotaTausta(c, taulu, toinen), toinen);
  EXPECT_EQ(punaisia(kuva()), 0);
  ASSERT_EQ(NaytaTausta(c, taulu, toinen), toinen);
  EXPECT_EQ(punaisia(kuva()), koko);
}

// "Hae tausta" with a picture for the image reader (a PNG named as a
// bitmap): its check, its showing and its calibration decode it once.
TEST_F(CanvasProbe, APictureTakenIsDecodedOnce) {
  cad::CanvasWidget w(c);
  w.resize(500, 250);
  QImage sininen(300, 150, QImage::Format_RGB32);
  sininen.fill(qRgb(0, 0, 255));
  const QString kuva = HaeKarttojenJuurikansio() + QStringLiteral("/tila/png.bmp");
  ASSERT_TRUE(sininen.save(kuva, "PNG"));
  const int ennen = cad::pictureDecodes();
  test::MessageScript viestit;
  viestit.acceptAll();
  ASSERT_EQ(HaeUusiTausta(c, taulu, [&](const QString&, const QString&) { return kuva; }), kuva);
  bool mittakaava = true;
  ASSERT_TRUE(KalibroiKartta(c, taulu, kuva, mittakaava));
  w.fit();
  QImage k(w.size(), QImage::Format_RGB32);
  QPainter p(&k);
  w.paintView(p);
  EXPECT_EQ(k.pixel(250, 125), qRgb(0, 0, 255));
  EXPECT_EQ(cad::pictureDecodes() - ennen, 1);
}

TEST(CanvasInput, AClickConfirmsAndClosingCancels) {
  cad::CadCanvas c;
  c.OpenCanvas();
  cad::CanvasWidget w(c);
  w.resize(200, 100);
  w.zoomTo({100, 50}, 1);
  w.show();
  c.setInputSource(&w);
  QString kehote;
  QObject::connect(&w, &cad::CanvasWidget::promptChanged,
                   [&](const QString& k) { kehote += k + u'|'; });
  QTimer::singleShot(0, &w, [&] {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(150, 25), QPointF(150, 25), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  });
  double x = 0, y = 0;
  c.GetPointFrom(QStringLiteral("Vasen=piste"), x, y, 10, 10, 1);
  EXPECT_EQ(c.GetLastInputCode(), 13);
  EXPECT_DOUBLE_EQ(x, 150);
  EXPECT_DOUBLE_EQ(y, 75);
  EXPECT_EQ(kehote, QStringLiteral("Vasen=piste||"));

  QTimer::singleShot(0, &w, [&] { w.hide(); });
  c.GetPoint(QStringLiteral("toinen"), x, y);
  EXPECT_EQ(c.GetLastInputCode(), 27);
  EXPECT_DOUBLE_EQ(x, 150);  // left as it was
}
