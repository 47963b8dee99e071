// SPDX-License-Identifier: MIT
// Drawing figures: keys, fills, the corner dialogue and polylines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_kuviot.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Answers the area question with hyvaksy and keeps the measures of each question. The expectations
// sit inside the call, so they are checked whenever a drawing gets as far as asking: no obstacle
// area, the fixed title and the last flag on.
struct HyvaksyKuvio : KuvioidenKysymykset {
  bool HyvaksyPintaAla(double ala, double keha, std::optional<double> esteet,
                       const QString& otsikko, bool laskin) override {
    kysytyt.push_back({ala, keha});
    EXPECT_FALSE(esteet.has_value());
    EXPECT_EQ(otsikko, QStringLiteral("Piirretty kuvio "));
    EXPECT_TRUE(laskin);
    return hyvaksy;
  }
  // Set to false, it plays a user who rejects the finished figure.
  bool hyvaksy = true;
  std::vector<std::pair<double, double>> kysytyt;
};

// Draws on a fresh map with scripted clicks. Clicks are queued first and used up by the next
// drawing call, so the queue must match the number of corners that call will ask for.
class FigureDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
    c.setInputSource(&syote);
    // The guidance texts are collected in order, while for the area and the perimeter only the
    // latest text is kept.
    tekstit.opaste = [this](const QString& t) { opasteet << t; };
    tekstit.ala = [this](const QString& t) { ala = t; };
    tekstit.keha = [this](const QString& t) { keha = t; };
  }
  // A square of side s at (x0, y0).
  void nelio(double x0, double y0, double s) {
    // The closing cancel plays the right button that ends the polygon, so one square takes five
    // inputs.
    syote.click(x0, y0).click(x0 + s, y0).click(x0 + s, y0 + s).click(x0, y0 + s).cancel();
  }
  QString piirra(const QString& kerros = kLohkot) {
    return PiirraKuvio(taulu, kerros, c, peruttu, true, tekstit, kysy);
  }
  // Reads one field of the figure's E record. A missing record gives "-", which cannot be mistaken
  // for an empty field. The table is opened and closed here, so callers must not rely on it
  // staying open.
  QString kentta(const QString& avain, const char* nimi) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(QStringLiteral("E") + avain);
    const QString arvo = c.IsFound() ? c.GetField(QLatin1String(nimi)) : QStringLiteral("-");
    c.UseTable({});
    return arvo;
  }
  // Counts the polygon's corner records. It seeks the first P record of the key and steps on while
  // key and section stay the same, which relies on the index keeping a figure's corners together.
  int kulmia(const QString& avain) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(QStringLiteral("P") + avain);
    int n = 0;
    // The end of the table is tested before the fields, as the last figure's corners may be the
    // last records.
    while (c.IsFound() && !c.IsEndOfTable() && c.GetField(QStringLiteral("ID")) == avain &&
           c.GetField(QStringLiteral("SECTION")) == QLatin1String("P")) {
      ++n;
      c.Skip(1);
    }
    c.UseTable({});
    return n;
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  test::ScriptedCanvasInput syote;
  HyvaksyKuvio kysy;
  Kuviotekstit tekstit;
  QStringList opasteet;
  QString ala, keha, juuri, taulu;
  bool peruttu = false;
};

}  // namespace

TEST_F(FigureDrawing, AcceptedPolygonIsStoredWithItsCornersAndTheTemporaryTablesGo) {
  nelio(0, 0, 100);
  EXPECT_EQ(piirra(), QStringLiteral("F0000000"));
  EXPECT_FALSE(peruttu);
  ASSERT_EQ(kysy.kysytyt.size(), 1u);
  EXPECT_DOUBLE_EQ(kysy.kysytyt[0].first, 10000);
  EXPECT_DOUBLE_EQ(kysy.kysytyt[0].second, 400);
  // 10000 square metres are 1 hectare, shown with a decimal comma.
  EXPECT_EQ(ala, QStringLiteral("Ala: 1,00 ha"));
  EXPECT_EQ(keha, QStringLiteral("Kehä: 400 m"));
  EXPECT_EQ(kulmia(QStringLiteral("F0000000")), 4);
  // The E record carries the polygon's area in VY2.
  EXPECT_EQ(kentta(QStringLiteral("F0000000"), "VY2").toDouble(), 10000);
  // The new parcel takes the parcel fill of settings record "5" (7).
  EXPECT_TRUE(kentta(QStringLiteral("F0000000"), "DESCR").endsWith(QLatin1String("7")));
  EXPECT_EQ(opasteet.front(),
            QStringLiteral("Osoita piirrettävän alueen kulmapisteet vasemmalla painikkeella"));
  // The guidance is emptied when the drawing ends, so no old instruction stays on view.
  EXPECT_EQ(opasteet.back(), QString());
  EXPECT_EQ(syote.prompts.front(), QStringLiteral("Aloituspiste. Vasen=osoita, oikea=lopeta"));
  // With one corner the right button is offered as a stop; with four, at the last prompt, it is
  // offered as finishing.
  EXPECT_EQ(syote.prompts[1], QStringLiteral("Vasen=uusi kulma, oikea=seis"));
  EXPECT_EQ(syote.prompts.back(), QStringLiteral("Vasen= uusi kulma, oikea= valmis"));
  for (const char* t : {"temp.dbf", "temp.ndx", "temp_B.dbf", "temp_B.ndx"})
    EXPECT_FALSE(QFile::exists(QDir(juuri).filePath(QLatin1String(t)))) << t;
}

// A deleted figure's key is not given again: a link still naming it must
// not land on the new figure.
TEST_F(FigureDrawing, NewKeysNeverTakeAFreedOne) {
  // All fifteen inputs are queued at once and each drawing takes its own five. The squares stand
  // 200 apart and do not overlap.
  for (int i = 0; i < 3; ++i) nelio(i * 200, 0, 100);
  for (int i = 0; i < 3; ++i) piirra();
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.DeleteEntity(QStringLiteral("E"), QStringLiteral("F0000001"));
  c.UseTable({});
  nelio(0, 500, 50);
  // The keys 0, 1 and 2 have been given and 1 is free again, yet the next key is 3.
  EXPECT_EQ(piirra(), QStringLiteral("F0000003"));
  EXPECT_EQ(kentta(QStringLiteral("F0000003"), "VY2").toDouble(), 2500);
  // The deleted figure is still absent after the new one has been stored.
  EXPECT_EQ(kentta(QStringLiteral("F0000001"), "VY2"), QStringLiteral("-"));
}

TEST_F(FigureDrawing, RightButtonBeforeThreeCorners) {
  // At the first corner: nothing, and the caller's repeat stops.
  syote.cancel();
  EXPECT_EQ(piirra(), QString());
  EXPECT_TRUE(peruttu);
  EXPECT_TRUE(kysy.kysytyt.empty());

  // After two corners "No" goes on; after one, "Yes" ends without storing.
  test::MessageScript viestit;
  viestit.then(ui::No);
  // The first cancel comes with two corners and brings the warning. "No" keeps those corners, so
  // the next click is the third and the second cancel leads to the area question.
  syote.click(0, 0).click(10, 0).cancel().click(10, 10).cancel();
  // The second right click comes with 3 corners: the dialog is asked; reject.
  kysy.hyvaksy = false;
  EXPECT_EQ(piirra(), QString());
  // A rejected figure gives an empty key like a cancel does, but peruttu stays false, so the
  // caller can tell the two apart.
  EXPECT_FALSE(peruttu);
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_EQ(viestit.shown()[0].text,
            QStringLiteral("Kulmia on osoitettu vasta 2 kappaletta. Osoita vähintään 3 kulmaa!\r\n"
                           "Haluatko keskeyttää?"));
  EXPECT_EQ(viestit.shown()[0].defaultButton, 1);
  EXPECT_EQ(kysy.kysytyt.size(), 1u);
  // The first key has no record, so the rejected polygon was not stored.
  EXPECT_EQ(kentta(QStringLiteral("F0000000"), "ID"), QStringLiteral("-"));

  syote.click(0, 0).cancel();
  viestit.then(ui::Yes);
  EXPECT_EQ(piirra(), QString());
  EXPECT_EQ(viestit.count(), 2);
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Kulmia on osoitettu vasta 1 ")));
}

// The fill of a new figure depends on its layer. The temporary polygons get fill -1 with a hatch
// pattern, the others a plain number and no pattern.
TEST_F(FigureDrawing, FillByLayer) {
  struct Tapaus {
    QString kerros;
    int taytto;
    QString kuvio;
  } const tapaukset[] = {
      {kLohkot, 7, {}}, {kEsteet, 3, {}}, {kTempPolyg, -1, kVinoviivoitus}, {kViivat, 7, {}}};
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  for (const Tapaus& t : tapaukset) {
    const Kuviontaytto k = UudenKuvionTaytto(c, taulu, t.kerros);
    EXPECT_EQ(k.taytto, t.taytto) << t.kerros.toStdString();
    EXPECT_EQ(k.kuvio, t.kuvio) << t.kerros.toStdString();
  }
  // Stores 12 as the parcel fill and 4 as the obstacle fill; both later lookups and new drawings
  // must follow.
  TallennaTaytot(c, 12, 4);
  EXPECT_EQ(UudenKuvionTaytto(c, taulu, kLohkot).taytto, 12);
  EXPECT_EQ(UudenKuvionTaytto(c, taulu, kEsteet).taytto, 4);
  c.UseTable({});
  nelio(0, 0, 10);
  const QString avain = piirra();
  EXPECT_TRUE(kentta(avain, "DESCR").endsWith(QLatin1String("12")));
}

TEST_F(FigureDrawing, MeasuresAreLeftAloneWhenNotShown) {
  nelio(0, 0, 100);
  // The marker shows that the callbacks are not called at all, not even with an empty text.
  ala = keha = QStringLiteral("x");
  PiirraKuvio(taulu, kLohkot, c, peruttu, false, tekstit, kysy);
  EXPECT_EQ(ala, QStringLiteral("x"));
  EXPECT_EQ(keha, QStringLiteral("x"));
}

TEST_F(FigureDrawing, PolylineOfNPointsIsNMinusOneSegmentsUnderOneKey) {
  syote.click(0, 0).click(10, 0).click(10, 10).click(20, 10).cancel();
  const QString avain = PiirraViiva(taulu, kViivat, c, peruttu, tekstit);
  EXPECT_FALSE(avain.isEmpty());
  EXPECT_FALSE(peruttu);
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  int n = 0;
  // The whole table is walked instead of seeking the key, so a segment stored under another key
  // would be caught too.
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    if (c.GetField(QStringLiteral("DESCR")) == QLatin1String("LINE")) {
      EXPECT_EQ(c.GetField(QStringLiteral("ID")), avain);
      ++n;
    }
  c.UseTable({});
  EXPECT_EQ(n, 3);
  EXPECT_EQ(opasteet.back(), QString());

  // A cancel at the first point draws nothing and sets peruttu, as with polygons.
  syote.cancel();
  EXPECT_EQ(PiirraViiva(taulu, kViivat, c, peruttu, tekstit), QString());
  EXPECT_TRUE(peruttu);
}

TEST_F(FigureDrawing, ScaleSegmentMustLieWithinThreeDegreesOfHorizontal) {
  const QString apu = QDir(juuri).filePath(QStringLiteral("temp1"));
  ASSERT_TRUE(LuoApukartta(apu, 2, c));
  c.UseTable({});
  const double rad = 3.14159265358979 / 180;
  test::MessageScript viestit;
  // Each refused line brings a message, and the script accepts them all.
  viestit.acceptAll();
  // Vertical, then 4 degrees off: refused and asked again; 2 degrees off: taken.
  syote.click(10, 10).click(10, 60);
  // The rise is about 6.98 over 99.76, a slope of 0.070, while 3 degrees allow only about 0.052.
  syote.click(0, 0).click(100 * std::cos(4 * rad), 100 * std::sin(4 * rad));
  // Drawn from right to left, so the horizontal difference is negative; the line must pass all the
  // same and give a positive length.
  syote.click(0, 0).click(-25 * std::cos(2 * rad), 25 * std::sin(2 * rad));
  double pituus = 0;
  QStringList ohjeet;
  ASSERT_TRUE(PiirraMittajana(apu, c, QStringLiteral("TEMP_LINES"), pituus,
                              [&](const QString& t) { ohjeet << t; }));
  // The result is the horizontal extent, about 24.985, not the 25 of the sloping line itself.
  EXPECT_NEAR(pituus, 25 * std::cos(2 * rad), 1e-9);
  EXPECT_EQ(viestit.count(), 2);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Viiva on liian jyrkkä. Piirrä uusi viiva."));
  EXPECT_TRUE(viestit.shown().back().systemModal);
  // The instruction is given once, not again for each refused line, and is emptied at the end.
  EXPECT_EQ(ohjeet, (QStringList{QStringLiteral("Piirrä kartalle vaakasuora viiva (+/- 3 astetta)"),
                                 QString()}));
  c.SelectWorkSlot(2);
  c.UseTable(apu);
  int viivoja = 0;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    viivoja += c.GetField(QStringLiteral("DESCR")) == QLatin1String("LINE") ? 1 : 0;
  c.UseTable({});
  // The two refused lines must leave nothing behind in the table.
  EXPECT_EQ(viivoja, 1);

  // A cancel at the second point ends the measuring without a result.
  syote.click(0, 0).cancel();
  EXPECT_FALSE(PiirraMittajana(apu, c, QStringLiteral("TEMP_LINES"), pituus));
}
