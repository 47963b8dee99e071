// SPDX-License-Identifier: MIT
// The other-crops window's store into its record, the fill back, the view's
// texts and the memo beside the manure note.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// Follows an other-crops plan from the window state into its record and back. Tests choose a crop,
// adjust the state and the global fertilizer slots, store with TallennaFrmMuut, then fill a state
// with TaytaFrmMuut and compare; NaytaMuutTekstit turns the same record into the read-only view's
// texts. Stored values also pass MuunHyvaksytytArvot, which replaces those outside their lists.
// The parcel, catalogue, manures and plan version are global, so the results depend on them as
// well as on the record.
void lisaaTallennuksenNayte(const QString& p) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, false, e, e, 0, e, e, e,
                                    e, 0, e, e, e, e, e, p, e, QStringLiteral("Hyvä"), e, e, e, e,
                                    e, e, e, e, e, e);
}

// Adds a manure entry that supplies only P. The environmental P figure is the same amount cut to a
// whole number.
void lisaaNimettyLanta(const QString& nimi, float p) {
  clsLanta l;
  l.lantanimi = nimi;
  l.maara = 20;
  l.saantiP = p;
  l.saantiEuP = std::int16_t(p);
  gLannat.LisaaLanta(l);
}

class MuutTallennusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Entry 0 is not a real fertilizer; number 1 is the potato fertilizer the tests choose, and
    // number 2 stays without values.
    gLannoitteet.resize(3);
    gLannoitteet[1].nimi = QStringLiteral("Peruna-Y");
    gLannoitteet[1].NPK = QStringLiteral("8-4-16");
    gLannoitteet[1].kaytto = 1;
    gLannoitteet[1].n = 8;
    gLannoitteet[1].p = 4;
    gLannoitteet[1].k = 16;
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
    lisaaTallennuksenNayte(QStringLiteral("Tyydyttävä"));
    gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("5");
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    // The version is held twice, as text in the plan window and as a number in the state. The two
    // agree here, so that every calculation sees a version 5 plan.
    t.suunnitelmanVersio = 5;
  }
  tMuutTila t;
};

TEST_F(MuutTallennusTest, PotatoStoresTheLevelItsRuleUsedAndFillSelectsIt) {
  NollaaFrmMuut(t);
  // Option 1 stands for 40 t/ha and option 0 for 35. It is set before the crop choice, which works
  // out the need from it.
  t.optPerunanSatotaso = 1;
  MuutKasvi_Click(t, muutkasvi::Ruokaperuna);
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 800;
  t.chkLannoite = true;
  t.analyysi = 35.5;
  t.tarkennuksenTyyppi = 1;
  t.chkErikoislannoite = {false, true, true, false};
  tMuutSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMuut(t, QString(), s));
  EXPECT_EQ(s.optPerunanSatotaso, 40);
  EXPECT_EQ(s.captPerunanSatotaso, QStringLiteral("40 t/ha"));
  // Boxes 1, 2 and 3 count as -1, -10 and -100 in the code, so boxes 1 and 2 together give -11.
  EXPECT_EQ(s.chkErikoislannoite, -11);
  EXPECT_EQ(s.lanNimi, QStringLiteral("Peruna-Y  8-4-16     "));
  // 800 kg at 8 % N gives 64 kg.
  EXPECT_EQ(s.saantiLanN, 64);
  EXPECT_EQ(s.dNAnalyysi, 35.5);

  // The next parcel left the other option selected: the fill takes the stored one.
  t.optPerunanSatotaso = 0;
  // The slot is emptied so that the fertilizer seen after the fill can only come from the record.
  TyhjennaLannoitepaikka(0);
  TaytaFrmMuut(s, t);
  EXPECT_EQ(t.optPerunanSatotaso, 1);
  EXPECT_EQ(t.analyysi, 35.5);
  EXPECT_EQ(t.chkErikoislannoite, (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(gValittuLannoite[0], 1);
  // The line as the choice wrote it.
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Peruna-Y 8-4-16      800 kg/ha"));
  tMuutSuunnitelma uudelleen;
  // A second store from the filled state must give the same needs and sums, or a plan would drift
  // each time it is opened and saved.
  ASSERT_TRUE(TallennaFrmMuut(t, QString(), uudelleen));
  EXPECT_EQ(uudelleen.optPerunanSatotaso, 40);
  EXPECT_EQ(uudelleen.dNAnalyysi, 35.5);
  EXPECT_EQ(uudelleen.tarveN, s.tarveN);
  EXPECT_EQ(uudelleen.txtSummaK, s.txtSummaK);

  const tNaytaMuutTekstit v = NaytaMuutTekstit(s);
  EXPECT_EQ(v.lblKasvi, QStringLiteral("Ruokaperuna (40 t/ha)"));
  EXPECT_EQ(v.lblLohko, QStringLiteral("Kotipelto;  2,50 ha"));
  EXPECT_EQ(v.lblLannoite[1], QStringLiteral("Peruna-Y 8-4-16,  800 kg/ha"));
  EXPECT_EQ(v.lblLannoite[3], QStringLiteral("Ei valittu"));
  EXPECT_EQ(v.lblLanta, QStringLiteral("Ei käytetä"));
}

// A potato always shows the level its need is figured with: in a window
// opened afresh, and filled from a row that holds no level of its own (an
// older plan's 0, the yield box's 30) after the last parcel chose 35 t.
TEST_F(MuutTallennusTest, APotatoShowsTheLevelItsNeedIsFiguredWith) {
  // Turns the selected option into tonnes, with 0 for no selection, so that it can be compared
  // with the yield the calculation uses.
  const auto valittu = [](const tMuutTila& tila) {
    return tila.optPerunanSatotaso == 0 ? 35 : tila.optPerunanSatotaso == 1 ? 40 : 0;
  };
  tMuutTila uusi = t;  // as the window is made
  NollaaFrmMuut(uusi);
  MuutKasvi_Click(uusi, muutkasvi::Ruokaperuna);
  EXPECT_EQ(valittu(uusi), MuutSatotaso(uusi));
  // The need at 40 t/ha from a fresh window, the yardstick for the filled plans below.
  const int tarve40 = uusi.lblKasvi[0];

  for (std::int16_t talletettu : {0, 30}) {
    SCOPED_TRACE(talletettu);
    tMuutSuunnitelma s;
    s.lstKasvi = std::int16_t(muutkasvi::Ruokaperuna);
    s.optPerunanSatotaso = talletettu;
    // Puts the 35 t option back before each fill. Without this the second round could pass on what
    // the first one left.
    t.optPerunanSatotaso = 0;
    TaytaFrmMuut(s, t);
    EXPECT_EQ(valittu(t), 40);
    EXPECT_EQ(MuutSatotaso(t), 40);
    EXPECT_EQ(t.lblKasvi[0], tarve40);
  }
}

TEST_F(MuutTallennusTest, ViewShowsTheYieldOnlyForThreePotatoesWithACaption) {
  // All five rows carry a yield caption, so the crop name alone decides whether it is shown.
  const std::pair<const char*, const char*> tapaukset[] = {
      {"Ruokaperuna", "Ruokaperuna (35 t/ha)"},
      {"Tärkkelysperuna", "Tärkkelysperuna (35 t/ha)"},
      {"Ruokateollisuusperuna", "Ruokateollisuusperuna (35 t/ha)"},
      {"Siemenperuna", "Siemenperuna"},
      {"Varhaisperuna", "Varhaisperuna"},
  };
  for (const auto& [kasvi, odotettu] : tapaukset) {
    tMuutSuunnitelma s;
    s.txtKasvilaji = QString::fromUtf8(kasvi);
    s.captPerunanSatotaso = QStringLiteral("35 t/ha");
    EXPECT_EQ(NaytaMuutTekstit(s).lblKasvi, QString::fromUtf8(odotettu));
  }
  tMuutSuunnitelma vanha;  // stored before the level had a caption
  vanha.txtKasvilaji = QStringLiteral("Ruokaperuna");
  EXPECT_EQ(NaytaMuutTekstit(vanha).lblKasvi, QStringLiteral("Ruokaperuna"));
}

TEST_F(MuutTallennusTest, ThreeManureEntriesPutTheThirdInTheMemoBeforeItsMark) {
  NollaaFrmMuut(t);
  MuutKasvi_Click(t, muutkasvi::Varhaisperuna);
  for (const char* nimi : {"Naudan liete", "Sian liete", "Kanan kuivalanta"})
    lisaaNimettyLanta(QString::fromUtf8(nimi), 2);
  MuutLantaMuuttui(t);
  tMuutSuunnitelma s;
  // The memo itself holds a "»". Filling must split at the first mark, the one added by the store,
  // and keep the user's own.
  ASSERT_TRUE(TallennaFrmMuut(t, QStringLiteral("oma » merkintä"), s));
  EXPECT_EQ(s.lannanKaytto, 3);
  EXPECT_TRUE(s.lblLanta.startsWith(QStringLiteral("Naudan liete")));
  EXPECT_TRUE(s.lblLanta.endsWith(QStringLiteral("+muistilappu")));
  EXPECT_TRUE(s.txtMuistilappu.startsWith(QStringLiteral("Kanan kuivalanta")));
  EXPECT_TRUE(s.txtMuistilappu.endsWith(QStringLiteral("\r\n»oma » merkintä")));
  EXPECT_TRUE(NaytaMuutTekstit(s).lblLanta.endsWith(QStringLiteral(" +muistilappu.")));
  EXPECT_EQ(TaytaFrmMuut(s, t), QStringLiteral("oma » merkintä"));
  s.lannanKaytto = 2;  // with two entries a "»" is the user's own
  // The mark separates a manure entry only when the record counts three manures. With two, the
  // whole memo is returned untouched.
  EXPECT_EQ(MuistilappuTallennetusta(s.txtMuistilappu, s.lannanKaytto), s.txtMuistilappu);
}

TEST_F(MuutTallennusTest, ExceptionOfAFilledPlanFromVersionFiveIsTheStoredOne) {
  // The farm allows the exception and the stored plan has it off, so the two sources give opposite
  // answers.
  t.mbTilallaLannan15KgP = true;
  tMuutSuunnitelma s;
  s.lstKasvi = std::int16_t(gMuutKasvit.indexOf(QStringLiteral("Herne")));
  s.txtKasvilaji = QStringLiteral("Herne");
  s.bLannan15kgP = false;
  TaytaFrmMuut(s, t);
  EXPECT_FALSE(t.lannanPPoikkeus);  // stored off wins
  // The box can still be ticked: the stored choice turns the exception off without taking away the
  // right to use it.
  EXPECT_TRUE(t.salliKaytossa);
  // With an older version the stored flag is passed over and the exception is decided afresh from
  // the crop.
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("4");
  TaytaFrmMuut(s, t);
  EXPECT_TRUE(t.lannanPPoikkeus);  // as the crop choice decided
}

TEST_F(MuutTallennusTest, StoredValuesOutsideTheirListsFillAsNoneWithANotice) {
  tMuutSuunnitelma s;
  s.lstKasvi = 27;
  s.lstEsikasvi = 12;
  s.alue = 3;
  // -2 cannot be built from the boxes, as each one contributes a single 1 to the code.
  s.chkErikoislannoite = -2;
  s.lanInd = 9;
  s.lanKg = 300;
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  const tMuutSuunnitelma h = MuunHyvaksytytArvot(s);
  EXPECT_EQ(h.lstKasvi, 0);
  EXPECT_EQ(h.lstEsikasvi, 0);
  EXPECT_EQ(h.alue, 0);
  EXPECT_EQ(h.chkErikoislannoite, 0);
  EXPECT_EQ(h.lanInd, 0);
  // The kilograms go with the unknown fertilizer; an amount without a fertilizer would have no
  // meaning.
  EXPECT_EQ(h.lanKg, 0.0f);
  EXPECT_EQ(viestit.count(), 1);
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("kasvi, esikasvi, alue")));
  const QString nakyma = NaytaMuutTekstit(s).lblLannoite[1];
  // The view gets the record as stored, not the accepted copy, and must cope with the unknown
  // fertilizer number by itself.
  EXPECT_EQ(nakyma, QStringLiteral("-"));
}

}  // namespace
}  // namespace ralvo
