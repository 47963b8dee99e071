// SPDX-License-Identifier: MIT
// "Jaa" and "Yhdistä" end to end: a linked parcel split along a cut drawn from
// one edge back to it, after a cut leaving the parcel was refused and one was
// declined with "Ei", then merged
// back; a failing link save leaves the map and the links as they were. The
// questions of "Poista", "Jaa" and "Yhdistä" on a linked parcel name it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "map/KartanLiitokset.h"
#include "map/forms/KuviotRuudulla.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "support/forms/MapWindowFixture.h"

using namespace ralvo;

namespace {

class SplitAndMerge : public test::MapWindowFixture {
 protected:
  void linkitaPelto() {
    suunnitelma->mcolKarttojenLiitokset.clear();
    LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, taulu + QStringLiteral(".dbf"),
                      QStringLiteral("F0000000"));
    ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  }
  // A notch cut from the parcel's lower edge back to it.
  void lovi() { syote.click(40, 10).click(40, 50).click(80, 50).click(80, 10); }
};

}  // namespace

TEST_F(SplitAndMerge, SplitThenMergeBackKeepsTheArea) {
  piirraNelio(10, 10, 100);
  linkitaPelto();

  test::MessageScript viestit;
  viestit.then(ui::Ok).then(ui::No).then(ui::Yes);
  syote.click(50, 60);                               // the parcel
  syote.click(30, 10).click(30, -40).click(70, 10);  // leaves the parcel
  syote.click(30, 10).click(50, 40).click(70, 10);   // refused with "Ei"
  lovi();
  ohjain<QPushButton>("cmdJaa")->click();
  ASSERT_EQ(viestit.count(), 3) << viestit.texts().join(u'|').toStdString();
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Jakoviiva kulkee kuvion ulkopuolella. Piirrä uusi jakoviiva."));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Punaisen kuvion ala: 0,160 ha\nSinisen kuvion ala: 0,840 ha\r\rOnko "
                           "kuvio oikein?\r\rSuunnitelman lohkon \"Kotipelto\" liitos karttaan "
                           "puretaan."));
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000001")), 1600);
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000002")), 8400);
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  EXPECT_TRUE(tallennetut.empty());
  EXPECT_FALSE(w->mbToimintoKesken);
  EXPECT_FALSE(QFile::exists(HaeKarttojenJuurikansio() + QStringLiteral("/temp.dbf")));

  viestit.clear();
  viestit.then(ui::Yes);
  syote.click(60, 30).click(20, 100);
  ohjain<QPushButton>("cmdYhdista")->click();
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Uuden kuvion ala: 1,000 ha\nOnko kuvio oikein?"));
  EXPECT_FALSE(onko(QStringLiteral("F0000001")));
  EXPECT_FALSE(onko(QStringLiteral("F0000002")));
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));  // a key is given once
  EXPECT_NEAR(ala(QStringLiteral("F0000003")), 10000, 1e-6);
}

TEST_F(SplitAndMerge, FailedLinkSaveChangesNothing) {
  piirraNelio(10, 10, 100);
  linkitaPelto();
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  viestit.acceptAll();
  const QString oikea = gSuunnitelmaikkuna.pubDBPolku;
  gSuunnitelmaikkuna.pubDBPolku = QDir::temp().filePath(QStringLiteral("ei/ole/kansiota.db"));
  syote.click(50, 60);
  lovi();
  ohjain<QPushButton>("cmdJaa")->click();
  gSuunnitelmaikkuna.pubDBPolku = oikea;
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000000")), 10000);
  EXPECT_FALSE(onko(QStringLiteral("F0000001")));
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 1u);
}

TEST_F(SplitAndMerge, MergeRefusesTheSameFigureTwice) {
  piirraNelio(10, 10, 100);
  test::MessageScript viestit;
  viestit.acceptAll();
  syote.click(50, 50).click(60, 60);
  ohjain<QPushButton>("cmdYhdista")->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitsit uudelleen ensiksi osoittamasi kuvion."));
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  EXPECT_FALSE(w->mbToimintoKesken);
}

// "Poista", "Jaa" and "Yhdistä" of a linked parcel name the parcel whose link
// they take in the question the user answers; the question stands beside
// the figures it asks about, never over them, and "Poista" marks its figure
// meanwhile. Each is answered so that nothing changes.
TEST_F(SplitAndMerge, EveryCommandTakingALinkNamesTheParcelBesideTheFigure) {
  piirraNelio(10, 10, 100);
  piirraNelio(110, 10, 100);
  linkitaPelto();
  const QString nimetty =
      QStringLiteral("\r\rSuunnitelman lohkon \"Kotipelto\" liitos karttaan puretaan.");
  // The parcel's colour as the map draws it, so its mark is the other one.
  int oma = -1;
  for (const cad::Drawable& d : w->ocxKartta().displayList())
    if (d.kind == cad::Drawable::Polygon && !d.rings.empty() &&
        d.rings.front().front() == QPointF(10, 10))
      oma = d.colour;
  ASSERT_GE(oma, 0);
  struct Rivi {
    const char* nimi;
    std::function<void()> komento;
    int vastaus;
    QString kysymys;
    QRectF kuviot;  // what the question is about, in map metres
  };
  const Rivi rivit[] = {
      {"Poista",
       [&] {
         syote.click(50, 50);
         ohjain<QPushButton>("cmdEditoi_1")->click();
       },
       ui::No, QStringLiteral("Poistetaanko tämä lohko?") + nimetty, QRectF(10, 10, 100, 100)},
      {"Jaa",
       [&] {
         syote.click(50, 60);
         lovi();
         ohjain<QPushButton>("cmdJaa")->click();
       },
       ui::Cancel,
       QStringLiteral("Punaisen kuvion ala: 0,160 ha\nSinisen kuvion ala: 0,840 ha\r\rOnko kuvio "
                      "oikein?") +
           nimetty,
       QRectF(10, 10, 100, 100)},
      {"Yhdistä",
       [&] {
         syote.click(60, 30).click(160, 30);
         ohjain<QPushButton>("cmdYhdista")->click();
       },
       ui::Cancel, QStringLiteral("Uuden kuvion ala: 2,000 ha\nOnko kuvio oikein?") + nimetty,
       QRectF(10, 10, 200, 100)},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.nimi);
    test::MessageScript viestit;
    viestit.then(r.vastaus);
    bool merkitty = false, ohi = false;
    ui::MessageHandler vastaaja;
    vastaaja = ui::setMessageHandler([&](const ui::Message& m) {
      const auto& nakyma = w->ocxKartta().displayList();
      const cad::Drawable& viimeinen = nakyma.back();
      merkitty = viimeinen.kind == cad::Drawable::Polygon && !viimeinen.rings.empty() &&
                 viimeinen.rings.front().front() == QPointF(10, 10) &&
                 viimeinen.colour == (oma == 1 ? 4 : 1);
      // The box as the placement in force puts it.
      if (const ui::BoxPlacer& sijoita = ui::boxPlacement()) {
        QWidget laatikko;
        laatikko.resize(320, 140);
        sijoita(&laatikko);
        const QRectF& k = r.kuviot;
        const QPolygon ruudulla = kuvioRuudulla(
            *w->kangas(), {k.topLeft(), k.topRight(), k.bottomRight(), k.bottomLeft()});
        ohi = !QRegion(ruudulla).intersects(laatikko.frameGeometry());
      }
      return vastaaja(m);
    });
    r.komento();
    ui::setMessageHandler(vastaaja);
    EXPECT_EQ(viestit.texts(), QStringList{r.kysymys});
    EXPECT_TRUE(ohi) << "the box over the figures it asks about";
    if (QLatin1String(r.nimi) == QLatin1String("Poista")) EXPECT_TRUE(merkitty) << "not marked";
    EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000000")), 10000);
    EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 1u);
    EXPECT_FALSE(w->mbToimintoKesken);
  }
}
