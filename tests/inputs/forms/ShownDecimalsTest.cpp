// SPDX-License-Identifier: MIT
// Every decimal the parcel input windows show has the decimal comma, the
// figures stored with a point (a sample's readings, the pH) included: the
// lime choice and estimate, the manure dialog, the parcel card, the seed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <utility>
#include <vector>

#include "LimeFixture.h"
#include "inputs/ParcelCard.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmKalinValinta.h"
#include "inputs/forms/frmKalkkiArvio.h"
#include "inputs/forms/frmLanta.h"
#include "plandb/State.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLajike.h"
#include "plandb/tLohko.h"
#include "support/ManureTypes.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/ShownDecimals.h"

using namespace ralvo;

namespace shown_decimals {

// One row of the table below. avaa blocks until its window closes, so vaiheet and the click on
// sulje run from a handler queued beforehand; an empty vaiheet means that the window needs no
// steps before it is read.
struct Ikkuna {
  const char* nimi;
  std::function<void()> avaa;                                 // opens the window, modal
  std::function<void(QWidget*)> vaiheet;                      // what the user does in it first
  std::vector<std::pair<const char*, const char*>> odotetut;  // control and its text
  const char* sulje;
};

// The lime parcel with its Ca/Mg ratio 13.3 and the pH 6.1.
void kalkkilohko() {
  // 2000 / 150 = 13.33, which both lime windows are expected to show as 13,3. The pH is not set
  // here.
  gLohko.CaPit = QStringLiteral("2000");
  gLohko.MgPit = QStringLiteral("150");
}

}  // namespace shown_decimals

TEST(ShownDecimals, EveryParcelInputWindowShowsItsDecimalsWithTheComma) {
  using shown_decimals::Ikkuna;
  test::LimeParcel lohko;
  test::MessageScript viestit;
  viestit.acceptAll();
  // The rows share gLohko and run in this order: the parcel card row sets Pala to 2.35 after the
  // lime choice row has expected 2,50.
  const Ikkuna ikkunat[] = {
      {"lime choice",
       [] {
         shown_decimals::kalkkilohko();
         frmKalinValinta::NaytaKalkinvalinta();
       },
       [](QWidget* d) { test::control<QRadioButton>(d, "optKasvi_0")->click(); },
       {{"lblPala", "2,50"},
        {"lblpHArvo", "6,1"},
        {"txtTavoitepH", " 6,4"},
        {"lblCaPerMg", "Ca/Mg-suhde on 13,3. Suhde on Ca- voittoinen."}},
       "Peruuta"},
      {"lime need estimate",
       [] {
         shown_decimals::kalkkilohko();
         frmKalkkiArvio::NaytaKalkkiArvio();
       },
       {},
       {{"lblpHArvo", "6,1"}, {"lblCaPerMg", "Ca/Mg-suhde on 13,3. Suhde on Ca- voittoinen."}},
       "cmdSulje"},
      {"manure dialog",
       [] {
         AlustaNimilistat();
         // Row 0 is the "-" entry, so lstLantalaji_Click(1) below picks the slurry. Its 2.5 and
         // 0.45 are expected with two decimals, its 1050.5 with one.
         gLantalajit = {
             test::lantatyyppi(104, "-", 0, 0, 0, 0, 0, false),
             test::lantatyyppi(2, "Naudan lietelanta", 2.5f, 0.45f, 3.0f, 4.0f, 1050.5f, false)};
         AvaaLantalomake(Suunnitteluikkuna::Vilja, 80, 10, 50, 80, 10, 0);
         frmLanta::pura();
       },
       [](QWidget* d) { qobject_cast<frmLanta*>(d)->lstLantalaji_Click(1); },
       {{"Pitoisuus_0", "2,50"}, {"Pitoisuus_1", "0,45"}, {"lblKgM3", "1050,5"}},
       "Peruuta"},
      {"parcel card",
       [] {
         gLohko.Pala = 2.35f;
         // Leaves the sample added below as the parcel's only one, so no earlier readings can
         // reach the card.
         gLohkonNaytteet.PoistaKaikkiNaytteet();
         tNaytteenKentat n;
         n.numero = QStringLiteral("11");
         n.paanayte = true;
         n.maalaji = QStringLiteral("HtS, hietasavi");
         n.multavuus = QStringLiteral("m, multava");
         // The readings are strings with a point, so a card that copied them unchanged into its
         // boxes would fail the test.
         n.jankonpH = QStringLiteral("5.5");
         n.arvot = {"6.2", "1500", "12.4", "150", "300", "2.5", "0.8", "-", "-"};
         // A failed ASSERT leaves only this lambda: the card is then not opened, nahty stays empty
         // and the size check after avaa() ends the test.
         ASSERT_TRUE(LisaaNayteKortilta(gLohkonNaytteet, 1, n));
         NaytaLohkonMuutokselle(nullptr);
       },
       {},
       {{"Pala_0", "2,35"},
        {"txtPH", "6,2"},
        {"txtPPitoisuus", "12,4"},
        {"JankonpH", " 5,5"},
        {"txtCuPitoisuus", "2,5"},
        {"txtBPitoisuus", "0,8"}},
       "cmdPeruuta"},
      {"seed",
       [] {
         tLajike kustaa;
         kustaa.fdtxtLajike = QStringLiteral("Kustaa");
         kustaa.fdsgTsp = 45.5f;
         kustaa.fdsgKgHa = 182.5f;
         gLajikkeet = {lajikePaikanpitaja(), kustaa};
         tSiemenSuunnitelma s;
         TaytaSiemenlomake(QStringLiteral("Pelto"), 2.35f, QStringLiteral("Ohra"), s);
         NaytaSiemenlomake();
         Siemen::pura();
         gLajikkeet = {lajikePaikanpitaja()};
       },
       [](QWidget* d) {
         auto* lista = test::control<QComboBox>(d, QStringLiteral("lstLajike_0"));
         lista->setCurrentIndex(1);
         // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the
         // signal is raised by hand.
         Q_EMIT lista->activated(1);
       },
       {{"lblPala", "2,35"}, {"txtTsp", "45,5"}, {"txtKgHa_0", "182,5"}},
       "Peruuta"},
  };
  for (const Ikkuna& w : ikkunat) {
    SCOPED_TRACE(w.nimi);
    QStringList pisteella;
    std::vector<QString> nahty;
    test::onNextModal([&](QWidget* d) {
      if (w.vaiheet) w.vaiheet(d);
      // Read before the click on sulje, while the window is still open; the comparisons wait until
      // avaa() has returned.
      pisteella = test::decimalsWithAPoint(d);
      for (const auto& o : w.odotetut) nahty.push_back(test::textOf(d, QLatin1String(o.first)));
      test::click(d, QLatin1String(w.sulje));
    });
    w.avaa();
    // Covers the whole window, including decimals that odotetut does not list.
    EXPECT_EQ(pisteella, QStringList());
    // The loop below indexes both vectors by i, so a different length has to stop the test first.
    ASSERT_EQ(nahty.size(), w.odotetut.size());
    // Both sides are trimmed, so the padding in " 6,4" and " 5,5" does not count.
    for (std::size_t i = 0; i < nahty.size(); ++i)
      EXPECT_EQ(nahty[i].trimmed(), QString::fromUtf8(w.odotetut[i].second).trimmed())
          << w.odotetut[i].first;
  }
}
