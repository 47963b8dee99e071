// SPDX-License-Identifier: MIT
// A stored crop row's P limit and next year's P by the one rule, from the
// row's own figures: what decides whether the manure-P exception holds (a
// fertilizer with P beside the flag cancels it), what next year's P takes
// besides the manure (the trace elements' P), the amount an other crop's
// exception had (15, or a seed grass's 20 or 30 its next-year P was counted
// from), and a row that cannot be read either way.
#include <gtest/gtest.h>

#include <functional>

#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/tLannoite.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"

namespace ralvo {
namespace {

// A catalogue of a fertilizer with P (key 1) and one without (key 2).
std::vector<tLannoite> luettelo() {
  std::vector<tLannoite> l(3);
  l[1].p = 4;
  l[2].n = 27;
  return l;
}

// Barley on "Tyydyttävä" at 5500 kg/ha: 14 of the table, 5 of the yield;
// slurry P 11 under the exception's flag, stored as the earlier program
// stored it (its own 19, next year's P counted from the exception's 15).
tViljaSuunnitelma ohra() {
  tViljaSuunnitelma s;
  s.KasviList = 1;
  s.kasviEuP = 14;
  s.voimaperaisyysP = 5;
  s.bLannan15kgP = true;
  s.lantaEuP = 11;
  s.tarveEuP = 19;
  s.seurVuodenEuP = 15 - 11;
  s.seurVuodenP = 7;
  return s;
}

TEST(CropRowLimits, TheCerealRowsFiguresDecideWhetherTheExceptionHolds) {
  const std::vector<tLannoite> l = luettelo();
  struct Tapaus {
    const char* mita;
    std::function<void(tViljaSuunnitelma&)> muuta;
    int raja, seuraava, suosituksenSeuraava;
  } const tapaukset[] = {
      {"the exception holds", [](tViljaSuunnitelma&) {}, 19, 8, 7},
      // A fertilizer with P in either slot, ticked or not, cancels it: the
      // row's own figures stand, counted from its own limit.
      {"a P fertilizer first", [](tViljaSuunnitelma& s) { s.lanInd = 1, s.lanKg = 100; }, 19, 4, 7},
      {"a P fertilizer second", [](tViljaSuunnitelma& s) { s.syysvilInd = 1, s.syysvilKg = 50; },
       19, 4, 7},
      {"a fertilizer without P", [](tViljaSuunnitelma& s) { s.lanInd = 2, s.lanKg = 100; }, 19, 8,
       7},
      {"no flag", [](tViljaSuunnitelma& s) { s.bLannan15kgP = false; }, 19, 4, 7},
      {"no manure P", [](tViljaSuunnitelma& s) { s.lantaEuP = 0; }, 19, 4, 7},
      // The trace elements' P, where the row uses them, is supply too.
      {"trace elements' P", [](tViljaSuunnitelma& s) { s.chkHivenet = 1, s.dHiventenP = 2.4; }, 19,
       6, 7},
      {"trace elements not used", [](tViljaSuunnitelma& s) { s.dHiventenP = 2.4; }, 19, 8, 7},
      // Last year's correction on the own limit and the exception's alike;
      // oats' own 13 below the exception's 15.
      {"last year's correction", [](tViljaSuunnitelma& s) { s.edVuodenEuP = -3, s.tarveEuP = 16; },
       16, 5, 7},
      {"oats", [](tViljaSuunnitelma& s) { s.kasviEuP = 8, s.tarveEuP = 13; }, 15, 4, 7},
      // The box for the support's terms: the recommendation's next year is
      // the support column's.
      {"the support's terms", [](tViljaSuunnitelma& s) { s.ruutuYmpEhdonMukaan = 1; }, 19, 8, 8},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mita);
    tViljaSuunnitelma s = ohra();
    t.muuta(s);
    const CropRowLimits r = cropRowLimits(s, l);
    EXPECT_TRUE(r.pReadable);
    EXPECT_EQ(r.limitP, t.raja);
    EXPECT_EQ(r.nextEuP, t.seuraava);
    EXPECT_EQ(r.nextP, t.suosituksenSeuraava);
  }
}

// A ley: needs 20, 12 and 6 on its applications; the 30-kg exception with
// manure P 24 of the support rule's 24 supply. The own limit is the needs of
// the applications in use: the cuts, and the establishment's after fewer
// than three.
TEST(CropRowLimits, ALeysOwnLimitIsTheNeedsOfTheApplicationsInUse) {
  const std::vector<tLannoite> l = luettelo();
  tNurmiSuunnitelma s;
  s.tarveP1 = 20;
  s.tarveP2 = 12;
  s.tarveP3 = 6;
  s.bLannan30kgP = true;
  s.lantaEuP = 24;
  s.lblEuSaantiYhtP = 24;
  s.lblEuTarveYhtP = 99;  // as stored, read where the exception does not hold
  s.lblSeurVuodenEuP = 75;
  const struct {
    int korjuukerrat;  // cuts less one
    bool perustetaan;
    int raja;
  } tapaukset[] = {{2, false, 38}, {0, false, 30}, {0, true, 32}, {1, false, 32}, {1, true, 38}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << t.korjuukerrat + 1 << " cuts"
                                      << (t.perustetaan ? " and the establishment" : ""));
    s.korjuukerrat = std::int16_t(t.korjuukerrat);
    s.iPerustaminenSyksylla = t.perustetaan ? 1 : 0;
    const CropRowLimits r = cropRowLimits(s, l);
    EXPECT_EQ(r.limitP, t.raja);
    EXPECT_EQ(r.nextEuP, t.raja - 24);
  }
  // A fertilizer with P on any of the three cuts cancels the exception.
  s.lan3Ind = 1;
  s.lan3Kg = 50;
  EXPECT_EQ(cropRowLimits(s, l).limitP, 99);
  EXPECT_EQ(cropRowLimits(s, l).nextEuP, 75);
}

// Other crops keep no crop's own limit: it is read as the earlier program
// stored it. A seed grass's exception was 20 or 30 by the parcel's classes,
// which the row does not keep: the amount its next-year P was counted from;
// a row whose next-year P points to neither cannot be read either way.
TEST(CropRowLimits, AnOtherCropsExceptionAmountFromHowItsNextYearWasCounted) {
  AlustaNimilistat();
  const std::vector<tLannoite> l = luettelo();
  struct Tapaus {
    const char* kasvi;
    int talletettuRaja, talletettuSeuraava;
    bool luettavissa;
    int raja, seuraava;
  } const tapaukset[] = {
      {"Herne", 12, 15 - 11, true, 15, 4},                 // as the earlier program
      {"Herne", 12, 12 - 11, true, 15, 4},                 // counted from its own limit
      {"Herne", 15, 15 - 11, true, 15, 4},                 // as the previous version
      {"Siemennurmi timotei", 8, 30 - 11, true, 30, 19},   // weak classes
      {"Siemennurmi timotei", 8, 20 - 11, true, 20, 9},    // "Hyvä" among them
      {"Siemennurmi timotei", 30, 30 - 11, true, 30, 19},  // as the previous version
      {"Siemennurmi timotei", 8, 8 - 11, false, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(::testing::Message()
                 << t.kasvi << " " << t.talletettuRaja << " " << t.talletettuSeuraava);
    tMuutSuunnitelma s;
    s.lstKasvi = std::int16_t(gMuutKasvit.indexOf(QString::fromUtf8(t.kasvi)));
    s.bLannan15kgP = true;
    s.lblEuLantaP = 11;
    s.tarveEuP = std::int16_t(t.talletettuRaja);
    s.lblSeurVuodenEuP = std::int16_t(t.talletettuSeuraava);
    const CropRowLimits r = cropRowLimits(s, l);
    EXPECT_EQ(r.pReadable, t.luettavissa);
    EXPECT_EQ(r.limitP, t.raja);
    EXPECT_EQ(r.nextEuP, t.seuraava);
    if (!t.luettavissa) {
      EXPECT_TRUE(unreadablePText(r).contains(QStringLiteral("20 vai 30 kg")))
          << unreadablePText(r).toStdString();
    }
  }
  // Beet tops ploughed before sugar beet: its limit less its P up to 10.
  tMuutSuunnitelma juurikas;
  juurikas.lstKasvi = std::int16_t(gMuutKasvit.indexOf(QStringLiteral("Sokerijuurikas")));
  juurikas.lstEsikasvi = 10;
  juurikas.bLannan15kgP = true;
  juurikas.lblEuLantaP = 11;
  juurikas.tarveEuP = 14;
  const CropRowLimits r = cropRowLimits(juurikas, l);
  EXPECT_EQ(r.limitP, 15);
  EXPECT_EQ(r.nextEuP, 15 - 10 - 11);
}

}  // namespace
}  // namespace ralvo
