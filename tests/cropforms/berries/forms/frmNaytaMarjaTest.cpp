// SPDX-License-Identifier: MIT
// The berry plan's read-only view.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "cropforms/berries/forms/frmNaytaMarja.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"

namespace ralvo {
namespace {

// Sets the global plan, parcel and catalogue by hand, builds the read-only view from them and
// compares its labels, found by object name, with the expected texts; the globals must be set
// before the view is constructed, since nothing refreshes it afterwards.
QString marjaNakymanTeksti(const frmNaytaMarja& v, const char* nimi) {
  const auto* l = v.findChild<QLabel*>(QString::fromLatin1(nimi));
  // A label that is not found gives a marker text, so the comparison fails with a readable value
  // instead of reading through a null pointer.
  return l ? l->text() : QStringLiteral("<puuttuu>");
}

TEST(frmNaytaMarja, ShowsTheStoredPlan) {
  gLannoitteet.assign(2, tLannoite{});
  gLannoitteet[1].nimi = QStringLiteral("Puutarhan Y");
  gLohko.Lohko = QStringLiteral("Rantapelto");
  gLohko.Pala = 1.5f;
  tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  s = tMarjaSuunnitelma{};
  // The name with a comma is stored in its displayed form, with the part after the comma in
  // brackets.
  s.txtKasvinNimi = berryCropName(QStringLiteral("Mansikka, voimakas N"));
  s.lan1Ind = 1;
  s.lan1Kg = 300;
  // Three cases side by side: application 1 is ticked with entry 1 and shows its name, 2 is ticked
  // with index 0 and shows "Ei väkilannoitetta", and 3 is unticked and shows "-".
  s.lan1ruutu = 1;
  s.lan2Ruutu = 1;  // "Ei väkilannoitetta"
  s.lannanKaytto = 3;
  s.lblLanta = QStringLiteral("Lietelanta");
  // A memo that is not empty adds " +muistilappu." to the manure label and enables the memo
  // button.
  s.txtMuistilappu = QStringLiteral("Kuivikelanta\r\n»");
  s.lblTarveYhtN = 80;
  // The three figures are N, P and K. The view puts a plus before a positive one: 12 reads "+12"
  // and -4 stays "-4".
  setBerryCarryOver(s, 0, 12, -4);
  frmNaytaMarja v;
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Lannoitussuunnitelma"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblKasvi"), QStringLiteral("Mansikka (voimakas N)"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblLohko"), QStringLiteral("Rantapelto;  1,50 ha"));
  EXPECT_TRUE(marjaNakymanTeksti(v, "lblLannoite1").startsWith(QStringLiteral("Puutarhan Y ")));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblLannoite2"), QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblLannoite3"), QStringLiteral("-"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblLanta"), QStringLiteral("Lietelanta +muistilappu."));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblHivenet"), QStringLiteral("Ei valittu"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblSiemen"), QStringLiteral("Ei käytetä"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblTarve_0"), QStringLiteral("80"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblSeurVuodelle_1"), QStringLiteral("+12"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblSeurVuodelle_2"), QStringLiteral("-4"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblSeurVuodelleEu_0"), QStringLiteral("0"));
  EXPECT_EQ(marjaNakymanTeksti(v, "lblEuTarve"), QStringLiteral("?"));
  const auto* muisti = v.findChild<QPushButton*>(QStringLiteral("cmdMuistilappu"));
  ASSERT_NE(muisti, nullptr);
  EXPECT_TRUE(muisti->isEnabled());
  // s refers to the global plan, so this empties the global itself for later tests.
  s = tMarjaSuunnitelma{};
  gLannoitteet.assign(1, tLannoite{});
}

}  // namespace
}  // namespace ralvo
