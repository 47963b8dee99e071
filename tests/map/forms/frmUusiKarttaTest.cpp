// SPDX-License-Identifier: MIT
// The farm and map dialog's deletions beside an open plan: a farm whose map
// the map window shows, a farm whose map the plan's pointing map shows, and
// what becomes of a deleted map's background picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "app/MapHooks.h"
#include "map/forms/KarttaJaSuunnitelma.h"
#include "map/forms/frmKartta.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "support/IsolatedTrash.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

class FarmsAndMaps : public test::KarttaJaSuunnitelma {
 protected:
  void kytke() override { kytkeNayttokartta(); }
  void TearDown() override {
    delete kartta.data();
    test::KarttaJaSuunnitelma::TearDown();
  }
  // The map window as the plan's "Kartta" leaves it, showing that map.
  void avaaKartta(const QString& taulu) {
    kartta = frmKartta::nayta(ohjelma->mdiAlue());
    kartta->AvaaMaarattyKartta(taulu);
  }
  // "Käsittele karttoja" with the farm "koti" (and a map of it) chosen, then
  // the button; the dialog is closed afterwards.
  void hallinnassa(const char* nappi, const QString& karttaNimi = {}) {
    test::onNextModal([&](QWidget* d) {
      auto* tilat = test::control<QListWidget>(d, "lstTilat");
      const auto koti = tilat->findItems(QStringLiteral("KOTI"), Qt::MatchExactly);
      ASSERT_EQ(koti.size(), 1);
      tilat->setCurrentItem(koti[0]);
      Q_EMIT tilat->itemClicked(koti[0]);
      if (!karttaNimi.isEmpty()) {
        auto* kartat = test::control<QListWidget>(d, "lstKartat");
        const auto k = kartat->findItems(karttaNimi, Qt::MatchExactly);
        ASSERT_EQ(k.size(), 1);
        kartat->setCurrentItem(k[0]);
        Q_EMIT kartat->itemClicked(k[0]);
      }
      test::click(d, nappi);
      if (d->isVisible()) test::reject(d);
    });
    kartta->findChild<QPushButton*>(QStringLiteral("cmdUusiKartta_1"))->click();
  }
  QString kansio() const { return HaeKarttojenJuurikansio() + QStringLiteral("/koti"); }

  test::IsolatedTrash roskakori;
  QPointer<frmKartta> kartta;
};

}  // namespace

// The one farm of the program folder, whose map the map window shows: asked
// with the map named, the map window lets the map go and the farm goes.
TEST_F(FarmsAndMaps, TheFarmOfTheMapWindowsMapIsDeletedAfterAQuestionNamingIt) {
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  EXPECT_FALSE(QFileInfo::exists(kansio()));
  EXPECT_EQ(kartta->msDBFTiedosto, QString());
  EXPECT_EQ(kartta->msTaustakartta, QString());
  const QStringList tekstit = viestit.texts();
  EXPECT_TRUE(tekstit.contains(QStringLiteral(
      "Poistetaanko tila KOTI ja kaikki sen kartat?\rKarttaikkunassa auki oleva kartta PELTO "
      "suljetaan.")))
      << tekstit.join(u'|').toStdString();
  EXPECT_EQ(tekstit.last(), QStringLiteral("Nykyinen kartta poistetaan käytöstä."));
  EXPECT_TRUE(tekstit.filter(QStringLiteral("Tilaa ei voida poistaa")).isEmpty());
}

// A map of the farm in the plan window's pointing map keeps the farm, and
// the refusal names that map; the map window keeps its own map.
TEST_F(FarmsAndMaps, AFarmWhoseMapThePointingMapShowsIsRefusedNamingThatMap) {
  avaaKartta(niitty);
  liita(1, pelto, QStringLiteral("F0000000"));
  test::MessageScript viestit;
  viestit.acceptAll();
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdOsoita"))->click();
  ASSERT_TRUE(suunnitelma->mbOsoituskarttaRuudulla);
  viestit.clear();
  hallinnassa("cmdPoista_0");
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral(
                "Tilan kartta on on käytössä. Tilaa ei voida poistaa.\rKartta PELTO on auki "
                "suunnitelmaikkunan osoituskartassa. Sulje osoituskartta sen painikkeella "
                "\"Sulje\" ja poista tila sitten.")});
  EXPECT_TRUE(QFileInfo::exists(pelto + QStringLiteral(".dbf")));
  EXPECT_EQ(kartta->msDBFTiedosto, niitty);
}

// "Poista kartta": the map's own picture in the farm folder is offered for
// deletion when no other map uses it (kept unless the user says otherwise);
// otherwise it is said to stay, and why.
TEST_F(FarmsAndMaps, ADeletedMapsPictureIsOfferedOrSaidToStay) {
  const QString kuva = kansio() + QStringLiteral("/pelto.bmp");
  struct Tapaus {
    const char* nimi;
    bool poistetaan;          // the answer to the picture's question
    const char* muuKayttaja;  // another map of the picture, or null
    const char* odotettu;     // the start of the last box
    bool kuvaJaa;
  };
  const Tapaus tapaukset[] = {
      {"deleted", true, nullptr, "Mikään muu kartta ei käytä poistetun kartan taustakuvaa ", false},
      {"kept", false, nullptr, "Mikään muu kartta ei käytä poistetun kartan taustakuvaa ", true},
      {"used", true, "niitty", "Kartan taustakuva ", true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    if (!QFileInfo::exists(pelto + QStringLiteral(".dbf")))
      pelto = teeKartta(kansio(), QStringLiteral("pelto"), {{0, 0, 300}});
    cad::CadCanvas c;
    test::MessageScript viestit;
    viestit.acceptAll();
    ASSERT_TRUE(
        TallennaTaustakartanNimi(c, t.muuKayttaja ? niitty : kansio() + QStringLiteral("/niitty"),
                                 t.muuKayttaja ? kuva : kansio() + QStringLiteral("/niitty.bmp")));
    if (!kartta) avaaKartta(niitty);
    viestit.clear();
    // The deletion's question, the farm's check, then the picture's question.
    viestit.then(ui::Yes).then(ui::Yes);
    if (!t.muuKayttaja) viestit.then(t.poistetaan ? ui::No : ui::Yes);
    hallinnassa("cmdPoista_1", QStringLiteral("PELTO"));
    EXPECT_FALSE(QFileInfo::exists(pelto + QStringLiteral(".dbf")));
    ASSERT_FALSE(viestit.texts().isEmpty());
    EXPECT_TRUE(viestit.lastText().startsWith(QString::fromUtf8(t.odotettu) + kuva))
        << viestit.texts().join(u'|').toStdString();
    if (t.muuKayttaja) {
      EXPECT_TRUE(
          viestit.lastText().endsWith(QStringLiteral("sitä käyttää myös kartta ") + niitty + u'.'));
    }
    EXPECT_EQ(QFileInfo::exists(kuva), t.kuvaJaa);
  }
}

// A picture outside the farm's folder is the user's own: said to stay.
TEST_F(FarmsAndMaps, APictureOutsideTheFarmFolderIsSaidToStay) {
  const QString kuva = test::writeBmp(roskakori.home() + QStringLiteral("/skannattu.bmp"), {});
  cad::CadCanvas c;
  test::MessageScript viestit;
  viestit.acceptAll();
  ASSERT_TRUE(TallennaTaustakartanNimi(c, pelto, kuva));
  avaaKartta(niitty);
  viestit.clear();
  hallinnassa("cmdPoista_1", QStringLiteral("PELTO"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartan taustakuva ") + kuva +
                                    QStringLiteral(" jää levylle: se on tilan kansion "
                                                   "ulkopuolella."));
  EXPECT_TRUE(QFileInfo::exists(kuva));
}

// The farm of linked maps: its question names the plan and the parcels whose
// links go, and they go from the plan's file and window.
TEST_F(FarmsAndMaps, AFarmsDeleteNamesTheLinksItRemoves) {
  liita(1, pelto, QStringLiteral("F0000000"));
  liita(4, niitty, QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  avaaKartta(pelto);
  test::MessageScript viestit;
  viestit.acceptAll();
  hallinnassa("cmdPoista_0");
  const QStringList kysymys = viestit.texts().filter(QStringLiteral("Poistetaanko tila KOTI"));
  ASSERT_EQ(kysymys.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kysymys[0].contains(QStringLiteral("liitokset puretaan:\r") + polku +
                                  QStringLiteral(": Kotipelto")) &&
              kysymys[0].contains(QStringLiteral(", Niitty")))
      << kysymys[0].toStdString();
  colKartanAvaimet levylla;
  ASSERT_TRUE(LueKartanAvaimet(polku, levylla));
  EXPECT_TRUE(levylla.empty());
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());
}
