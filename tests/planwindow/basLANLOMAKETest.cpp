// SPDX-License-Identifier: MIT
// Whole-farm summaries: the summary texts of the four groups, the index of
// planned parcels, removal with renumbering, the used manure kept in step,
// and the planned-area total.
#include <gtest/gtest.h>

#include "plandb/NameLists.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

using namespace ralvo;

namespace {

// A catalogue of two fertilizers, a parcel, its seed plan and manure.
struct Lahteet {
  // Element 0 stands for no fertilizer: a plan's key indexes this vector directly, so 1 is Y1 and
  // 2 is Kalksalpietari.
  std::vector<tLannoite> lannoitteet{3};
  tLohko lohko;
  tSiemenSuunnitelma siemen;
  clsColLanta lannat;
  clsColKaytetytLannat kaytetyt;
  PlanSummaries y;

  Lahteet() {
    // Must come before a test looks up "Ohra" in gViljakasvit, so the tests build a Lahteet first
    // and fill the plan afterwards.
    AlustaNimilistat();
    lannoitteet[1].nimi = QStringLiteral("Y1");
    lannoitteet[2].nimi = QStringLiteral("Kalksalpietari");
    lohko.keyLohko = 7;
    lohko.Pala = 2.5f;
  }
  // The bundle has to refer to these members and not to copies, because tests read kaytetyt after
  // a call to see what the summary recorded there. The Lahteet must therefore outlive it.
  YhteenvedonLahteet l() { return {lohko, siemen, lannat, lannoitteet, kaytetyt}; }
  void lanta(std::int16_t maara) {
    clsLanta e;
    e.lantanimi = QStringLiteral("Lietelanta");
    e.maara = maara;
    e.keyLantalaji = 3;
    e.levitystapa = 1;
    lannat.LisaaLanta(e);
  }
  // Plans one cereal parcel in the two steps the summaries need: the summary row first, because it
  // yields the row index, then the index entry that stores it. It leaves lohko set to this parcel,
  // so a later step for another parcel must set the key and area again.
  int viljaRivi(std::int32_t avain, float ala, std::int16_t lanta = 0) {
    lohko.keyLohko = avain;
    lohko.Pala = ala;
    tViljaSuunnitelma s;
    s.lannanKaytto = lanta;
    std::int16_t rivi = 0;
    const QString t = paivitaViljaYhteenveto(y, s, l(), rivi);
    kirjaaSuunniteltuLohko(y, avain, QStringLiteral("VILJA"), rivi, t);
    return rivi;
  }
};

// One cereal plan and its expected text. The two keys index lannoitteet, and syysvilja is a flag
// where -1 means on.
struct ViljaTapaus {
  const char* nimi;
  std::int16_t lanInd;
  float lanKg;
  std::int16_t syysvilja, syysvilInd;
  float syysvilKg;
  const char* siemen;
  const char* odotettu;
};

}  // namespace

// The second fertilizer is written when either the autumn flag or its own key is set. With the
// flag and key 0 the text ends "Y1 250/ Ei väkil."; with key 2 and no flag it still shows "/
// Kalksalpietari 50,5 kg/ha.".
TEST(Yhteenvedot, CerealTexts) {
  const ViljaTapaus tapaukset[] = {
      {"one fertilizer", 1, 300, 0, 0, 0, "Kustaa", "Ohra Kustaa. |Y1 300 kg/ha."},
      {"no fertilizer", 0, 0, 0, 0, 0, "Kustaa", "Ohra Kustaa. | Ei väkil."},
      {"autumn cereal without second", 1, 250, -1, 0, 0, "", "Ohra . |Y1 250/ Ei väkil."},
      {"second key without autumn flag", 1, 100, 0, 2, 50.5f, "Kustaa",
       "Ohra Kustaa. |Y1 100/ Kalksalpietari 50,5 kg/ha."},
  };
  for (const auto& t : tapaukset) {
    // Fresh for each case, so that every case writes the first row of an empty summary.
    Lahteet l;
    tViljaSuunnitelma s;
    s.KasviList = std::int16_t(gViljakasvit.indexOf(QStringLiteral("Ohra")));
    s.lanInd = t.lanInd;
    s.lanKg = t.lanKg;
    s.syysvilja = t.syysvilja;
    s.syysvilInd = t.syysvilInd;
    s.syysvilKg = t.syysvilKg;
    l.siemen.lajike0 = QString::fromUtf8(t.siemen);
    std::int16_t rivi = 0;
    EXPECT_EQ(paivitaViljaYhteenveto(l.y, s, l.l(), rivi), QString::fromUtf8(t.odotettu)) << t.nimi;
    // Element 0 of the group is there from the start and holds no parcel, so the first row gets
    // index 1.
    EXPECT_EQ(rivi, 1) << t.nimi;
    EXPECT_EQ(l.y.vilja[1].lajike0.str().size(), 40) << "seed name kept with its blanks";
  }
}

// How many of the first three slots are written depends on korjuukerrat, which counts from zero: 0
// writes one slot, 1 two and 2 three. Establishment writes three even with korjuukerrat 0. An
// empty slot within that range reads "Ei väkil.", while a filled slot beyond it is left out. The
// fourth slot is added after a plus with the number of the cut it belongs to, as in "+ 2:lle".
TEST(Yhteenvedot, GrasslandSlotsByCutsAndEstablishment) {
  struct Tapaus {
    const char* nimi;
    std::int16_t tuotanto, kerrat, perustaminen, lan1, lan2, lan3, lan4, kerralle;
    const char* odotettu;
  } tapaukset[] = {
      {"silage, one fertilizer", 0, 0, 0, 1, 0, 0, 0, 0, "S.rehu. |Y1 300  kg/ha."},
      {"slots 2 and 3 ignored without cuts", 1, 0, 0, 1, 1, 1, 0, 0, "Laidun. |Y1 300  kg/ha."},
      {"empty only slot", 2, 0, 0, 0, 0, 0, 0, 0, "K.heinä. | Ei väkil. "},
      {"three cuts, middle empty", 0, 2, 0, 1, 0, 1, 0, 0,
       "S.rehu. |Y1 300 /  Ei väkil. / Y1 300  kg/ha."},
      {"establishment uses slots", 0, 0, 1, 1, 1, 1, 0, 0,
       "S.rehu. |Y1 300 / Y1 300 / Y1 300  kg/ha."},
      {"supplementary slot", 0, 1, 0, 1, 1, 0, 2, 2,
       "S.rehu. |Y1 300 / Y1 300 / + 2:lle Kalksalpietari 300  kg/ha."},
  };
  for (const auto& t : tapaukset) {
    Lahteet l;
    tNurmiSuunnitelma s;
    s.optTuotantomuoto = t.tuotanto;
    s.korjuukerrat = t.kerrat;
    s.iPerustaminenKesalla = t.perustaminen;
    s.lan1Ind = t.lan1;
    s.lan2Ind = t.lan2;
    s.lan3Ind = t.lan3;
    s.lan4Ind = t.lan4;
    s.lan4Kerralle = t.kerralle;
    // Equal amounts in all slots, so the expected texts differ only in which slots are written.
    s.lan1Kg = s.lan2Kg = s.lan3Kg = s.lan4Kg = 300;
    std::int16_t rivi = 0;
    EXPECT_EQ(paivitaNurmiYhteenveto(l.y, s, l.l(), rivi), QString::fromUtf8(t.odotettu)) << t.nimi;
  }
}

TEST(Yhteenvedot, OtherCropAndBerryTexts) {
  Lahteet l;
  tMuutSuunnitelma m;
  m.txtKasvilaji = QStringLiteral("Rypsi");
  m.lanInd = 1;
  m.lanKg = 200;
  m.lan2Ind = 2;
  // Exactly representable as a float, so it is a true tie: the text keeps 42,5 while the row's
  // whole number becomes 42, where rounding half up would give 43.
  m.lan2Kg = 42.5f;
  l.siemen.lajike0 = QStringLiteral("Valo");
  std::int16_t rivi = 0;
  EXPECT_EQ(paivitaMuutYhteenveto(l.y, m, l.l(), rivi),
            QStringLiteral("Rypsi Valo. |Y1 200 kg/ha. Kalksalpietari 42,5 kg/ha"));
  EXPECT_EQ(l.y.muut[1].lan2Kg, 42) << "halves round to even in the row";
  // The second call is for the same parcel, with the seed name still set, so only the fertilizer
  // part of the text changes.
  m.lanInd = 0;
  m.lan2Ind = 0;
  EXPECT_EQ(paivitaMuutYhteenveto(l.y, m, l.l(), rivi), QStringLiteral("Rypsi Valo. | Ei väkil."));

  tMarjaSuunnitelma b;
  // The blanks around the name must not reach the text. The empty first slot is still written,
  // before the slash, when only the second is filled.
  b.txtKasvinNimi = QStringLiteral("  Mansikka  ");
  b.lan2Ind = 1;
  b.lan2Kg = 80;
  EXPECT_EQ(paivitaMarjaYhteenveto(l.y, b, l.l(), rivi),
            QStringLiteral("Mansikka | Ei väkil. / Y1 80  kg/ha."));
}

TEST(Yhteenvedot, ManureCaptionFollowsTheText) {
  Lahteet l;
  l.lanta(30);
  tViljaSuunnitelma s;
  s.lanInd = 1;
  s.lanKg = 300;
  s.lannanKaytto = 1;
  std::int16_t rivi = 0;
  const QString t = paivitaViljaYhteenveto(l.y, s, l.l(), rivi);
  // With no crop chosen the name reads "-". Only the start is compared, which leaves open what
  // follows the manure amount.
  EXPECT_TRUE(t.startsWith(QStringLiteral("- . |Y1 300 kg/ha.  Lietelanta 30 m3/ha")))
      << t.toStdString();
}

// A parcel's key decides whether a row is replaced or added. Each size of 2 below is element 0
// plus the single parcel.
TEST(Yhteenvedot, PlanningTwiceKeepsOneRowOneEntryAndTheManureOnce) {
  Lahteet l;
  l.lanta(30);
  EXPECT_EQ(l.viljaRivi(7, 2.5f, 1), 1);
  EXPECT_EQ(l.viljaRivi(7, 2.5f, 1), 1);
  EXPECT_EQ(l.y.vilja.size(), 2u);
  EXPECT_EQ(l.y.suunnitellut.size(), 2u);
  EXPECT_EQ(l.kaytetyt.Lukumaara(), 1);
  // Planned again without manure: the parcel's manure goes.
  l.viljaRivi(7, 2.5f, 0);
  EXPECT_EQ(l.kaytetyt.Lukumaara(), 0);
}

// Parcels 1, 2 and 3 take cereal rows 1, 2 and 3, and the berry parcel 9 takes row 1 of its own
// group. Removing parcel 2 moves parcel 3 from row 3 to row 2, and its index entry must follow or
// it would point past the end. The total falls from 9.5 to 7.5 ha.
TEST(Yhteenvedot, RemovingAMiddleRowRenumbersOnlyItsGroup) {
  Lahteet l;
  l.viljaRivi(1, 1.0f);
  l.viljaRivi(2, 2.0f);
  tMarjaSuunnitelma b;
  // viljaRivi left the parcel at key 2 and 2.0 ha, so both are set again for the berry.
  l.lohko.keyLohko = 9;
  l.lohko.Pala = 2.5f;
  std::int16_t rivi = 0;
  paivitaMarjaYhteenveto(l.y, b, l.l(), rivi);
  kirjaaSuunniteltuLohko(l.y, 9, QStringLiteral("MARJA"), rivi, {});
  l.viljaRivi(3, 4.0f);
  EXPECT_FLOAT_EQ(suunniteltujenAla(l.y), 1.0f + 2.0f + 2.5f + 4.0f);

  poistaSuunniteltuLohko(l.y, 2, l.kaytetyt);
  ASSERT_EQ(l.y.vilja.size(), 3u);
  EXPECT_EQ(l.y.vilja[2].keyLohko, 3);
  EXPECT_EQ(suunniteltuLohko(l.y, 3)->iYhteenvetoRivi, 2);
  EXPECT_EQ(suunniteltuLohko(l.y, 9)->iYhteenvetoRivi, 1) << "the berry row keeps its index";
  EXPECT_EQ(suunniteltuLohko(l.y, 2), nullptr);
  EXPECT_FLOAT_EQ(suunniteltujenAla(l.y), 1.0f + 2.5f + 4.0f);

  // The only cereal of a plan removed leaves element 0 alone.
  Lahteet yksi;
  yksi.viljaRivi(5, 1.0f);
  poistaSuunniteltuLohko(yksi.y, 5, yksi.kaytetyt);
  EXPECT_EQ(yksi.y.vilja.size(), 1u);
  EXPECT_EQ(yksi.y.suunnitellut.size(), 1u);
  poistaSuunniteltuLohko(yksi.y, 5, yksi.kaytetyt);  // not there: nothing
}

// The used manure belongs to the parcel's key, here 7 from the constructor, and removing the
// parcel must take both its row and its manure.
TEST(Yhteenvedot, BerryRemovalTakesItsManure) {
  Lahteet l;
  l.lanta(20);
  tMarjaSuunnitelma b;
  b.lannanKaytto = 1;
  std::int16_t rivi = 0;
  paivitaMarjaYhteenveto(l.y, b, l.l(), rivi);
  kirjaaSuunniteltuLohko(l.y, l.lohko.keyLohko, QStringLiteral("MARJA"), rivi, {});
  EXPECT_EQ(l.kaytetyt.Lukumaara(), 1);
  poistaSuunniteltuLohko(l.y, l.lohko.keyLohko, l.kaytetyt);
  EXPECT_EQ(l.kaytetyt.Lukumaara(), 0);
  EXPECT_EQ(l.y.marja.size(), 1u);
}

// The second call finds the entry by its key. "UUSI " is no group code, so the group stays 1, but
// the row and the text are overwritten.
TEST(Yhteenvedot, IndexEntryTakesTheCodeAndAnotherCodeLeavesTheGroup) {
  PlanSummaries y;
  kirjaaSuunniteltuLohko(y, 4, QStringLiteral("NURMI"), 1, QStringLiteral("a"));
  kirjaaSuunniteltuLohko(y, 4, QStringLiteral("UUSI "), 2, QStringLiteral("b"));
  ASSERT_EQ(y.suunnitellut.size(), 2u);
  EXPECT_EQ(y.suunnitellut[1].iKasviryhmaNro, 1);
  EXPECT_EQ(y.suunnitellut[1].iYhteenvetoRivi, 2);
  EXPECT_EQ(y.suunnitellut[1].sYhteenvetoTeksti, QStringLiteral("b"));
}

TEST(Yhteenvedot, NoPlannedParcelsTotalZeroWithTwoDecimals) {
  // The functions below take no summaries and read this shared object, so anything planned by an
  // earlier test must go first.
  gYhteenvedot.reset();
  EXPECT_EQ(SuunniteltujenAlaYhteensa(), QStringLiteral("0,00"));
  EXPECT_EQ(SuunnitelmienLkm(), 0);
}

// Amounts that repeat, differ only in their fraction or sign, or pass out of
// the texts kept, each written as the number formatter writes it.
TEST(Yhteenvedot, RepeatedAndNearAmountsKeepTheirOwnTexts) {
  // 0.0f and -0.0f compare equal, so a kept text found by plain comparison could serve the wrong
  // one. The run 1 to 9 puts many other amounts between the early and the late 300.
  const float maarat[] = {300, 300.5f, 300, -300, 0.0f, -0.0f, 1e-7f, 300.5f, 1,     2,
                          3,   4,      5,   6,    7,    8,     9,     300,    300.5f};
  for (float kg : maarat) {
    Lahteet l;
    tViljaSuunnitelma s;
    s.KasviList = std::int16_t(gViljakasvit.indexOf(QStringLiteral("Ohra")));
    s.lanInd = 1;
    s.lanKg = kg;
    std::int16_t rivi = 0;
    // strShown brings its own blank before a positive number, which is why none is written after
    // Y1 here.
    EXPECT_EQ(paivitaViljaYhteenveto(l.y, s, l.l(), rivi),
              QStringLiteral("Ohra . |Y1") + text::strShown(kg) + QStringLiteral(" kg/ha."))
        << kg;
  }
}

// A crop group by its stored code: only the four codes as stored, blank and
// case included.
TEST(Yhteenvedot, CropGroupOfACode) {
  // The near misses change the first, second or last letter, the length, the case or the blank, so
  // a comparison that looks at only part of the code fails some row.
  const struct {
    const char* koodi;
    int ryhma;
  } cases[] = {{"VILJA", 0},   {"NURMI", 1},  {"MUUT ", 2},  {"MARJA", 3},  {"UUSI ", -1},
               {"MUUT", -1},   {"", -1},      {"vilja", -1}, {"MARJB", -1}, {"MURJA", -1},
               {"VILJAA", -1}, {"NILJA", -1}, {" VILJA", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(kasviryhmanNumero(QString::fromUtf8(c.koodi)), c.ryhma) << c.koodi;
}
