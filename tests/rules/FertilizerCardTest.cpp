// SPDX-License-Identifier: MIT
// The fertilizer card's rules: the checks of a card, the fertilizer stored
// from it, the limit of 99, and saving into the catalogue and a database.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "plandb/basTIEDOSTOT_luettelot.h"
#include "rules/FertilizerCard.h"
#include "rules/FertilizerCatalogue.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Starts from one card that passes the checks and breaks or varies it, then follows it into a
// stored fertilizer and on into the catalogue and database. The catalogue helper puts a
// placeholder at index 0, so sizes here are the number of fertilizers plus one. The saving tests
// share gLannoitteet and gLannoitteetMuuttuneet, where -1 means there are changes to write and 0
// means there are none. Both must be set before a save, and the catalogue is reset to one blank
// row afterwards.
KortinKentat hyvaKortti() {
  KortinKentat k;
  k.nimi = QStringLiteral("Typpi");
  k.lyhenne = QStringLiteral("TY");
  k.npk = QStringLiteral("27-0-0");
  k.hinta = QStringLiteral("0.300");
  k.ravinteet = {QStringLiteral("27.0"), QStringLiteral("0.0"),  QStringLiteral("0.0"),
                 QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                 QStringLiteral("0.00"), QStringLiteral("0.00")};
  k.kaytto = 0;
  k.sallittu = true;
  return k;
}

// Fertilizer i sits at index i and is named prefix plus i, so a name found at an index shows
// whether the order was kept. Each one is in use.
std::vector<tLannoite> kortinLuettelo(int lannoitteita,
                                      const QString& etuliite = QStringLiteral("L")) {
  std::vector<tLannoite> l(1);
  for (int i = 1; i <= lannoitteita; ++i) {
    tLannoite f;
    f.nimi = etuliite + QString::number(i);
    f.n = 10;
    f.sallittuLohkolla = -1;
    l.push_back(f);
  }
  return l;
}

}  // namespace

TEST(FertilizerCard, ChecksInOrderWithTheFieldToFocus) {
  // One broken card: muuta spoils a valid card, viesti is a fragment that the message must
  // contain, and kohde is the field that gets the focus. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Tapaus {
    const char* nimi;
    void (*muuta)(KortinKentat&);
    const char* viesti;
    KortinKentta kohde;
  };
  const QString nimet =
      QStringLiteral("Lannoitteella on oltava nimi, nimen lyhenne ja N-P-K teksti.");
  const Tapaus tapaukset[] = {
      {"blank name", [](KortinKentat& k) { k.nimi = QString(20, u' '); }, "nimi",
       KortinKentta::Nimi},
      {"no abbreviation", [](KortinKentat& k) { k.lyhenne.clear(); }, "nimi",
       KortinKentta::Lyhenne},
      {"no analysis", [](KortinKentat& k) { k.npk.clear(); }, "nimi", KortinKentta::NPK},
      {"no analysis nor abbreviation",
       [](KortinKentat& k) {
         // With both fields empty the focus goes to the abbreviation, which shows that it is
         // checked before the analysis.
         k.npk.clear();
         k.lyhenne.clear();
       },
       "nimi", KortinKentta::Lyhenne},
      {"price 0", [](KortinKentat& k) { k.hinta = QStringLiteral("0.000"); }, "hinta",
       KortinKentta::Hinta},
      {"only magnesium",
       [](KortinKentat& k) {
         // Nitrogen was the only main nutrient on the card, so magnesium alone does not satisfy
         // the check.
         k.ravinteet[0] = QStringLiteral("0");
         k.ravinteet[7] = QStringLiteral("20");
       },
       "Ainakin", KortinKentta::N},
      {"N 46 and K 60",
       [](KortinKentat& k) {
         // 46 + 0 + 60 = 106, which is over 100 %.
         k.ravinteet[0] = QStringLiteral("46");
         k.ravinteet[2] = QStringLiteral("60");
       },
       "summa", KortinKentta::N},
  };
  for (const Tapaus& t : tapaukset) {
    KortinKentat k = hyvaKortti();
    t.muuta(k);
    const auto virhe = TarkistaKortti(k);
    // Must stop the test on failure, because the next lines dereference the result.
    ASSERT_TRUE(virhe) << t.nimi;
    EXPECT_TRUE(virhe->viesti.contains(QLatin1String(t.viesti))) << t.nimi;
    EXPECT_EQ(virhe->kohde, t.kohde) << t.nimi;
  }
  // The table looks only for fragments; this compares the whole message once.
  EXPECT_EQ(TarkistaKortti([] {
              KortinKentat k = hyvaKortti();
              k.npk.clear();
              return k;
            }())
                ->viesti,
            nimet);
  // 40 + 0 + 60 = 100, the highest sum that passes. If zinc were included it would be 150.
  KortinKentat raja = hyvaKortti();
  raja.ravinteet[0] = QStringLiteral("40");
  raja.ravinteet[2] = QStringLiteral("60");
  raja.ravinteet[5] = QStringLiteral("50");  // zinc is not counted
  EXPECT_FALSE(TarkistaKortti(raja)) << "exactly 100 % passes";
}

TEST(FertilizerCard, StoredCardIsPaddedAndDatedOnlyForANewPrice) {
  // The old fertilizer supplies what the card leaves open: the date while the price is unchanged,
  // and the use class when none is chosen. Its opening stock of 500 is not carried over.
  tLannoite vanha;
  vanha.pvm = QStringLiteral("01.02.2003");
  vanha.kaytto = 2;
  vanha.aloitusvarasto = 500;
  KortinKentat k = hyvaKortti();
  // The spaces around the name are dropped before it is padded: 5 letters and 15 spaces make 20.
  k.nimi = QStringLiteral("  Typpi  ");
  k.kaytto = -1;
  k.zazazuv = true;
  const QDate tanaan(2026, 5, 4);
  const tLannoite l = LannoiteKortista(k, vanha, false, tanaan);
  EXPECT_EQ(l.nimi.str(), QStringLiteral("Typpi") + QString(15, u' '));
  EXPECT_EQ(l.pvm.str(), QStringLiteral("01.02.2003"));
  EXPECT_EQ(l.kaytto, 2) << "no option ticked keeps the use class";
  EXPECT_EQ(l.sallittuTilalla, -1);
  EXPECT_EQ(l.sallittuLohkolla, -1);
  EXPECT_TRUE(l.bZazazuvnLannoite);
  EXPECT_EQ(l.aloitusvarasto, 0);
  EXPECT_FLOAT_EQ(l.hinta, 0.3f);
  EXPECT_FLOAT_EQ(l.n, 27);
  // The same card with the new-price argument true takes the given day as its date.
  EXPECT_EQ(LannoiteKortista(k, vanha, true, tanaan).pvm.str(), QStringLiteral("04.05.2026"));
  // Shown again, the card reads as it was stored.
  const KortinKentat takaisin = KortinKentatLannoitteesta(l);
  // The price was typed with a point but is shown with a comma. Nitrogen is shown with one
  // decimal, the nutrient at index 3 with two.
  EXPECT_EQ(takaisin.hinta, QStringLiteral("0,300"));
  EXPECT_EQ(takaisin.ravinteet[0], QStringLiteral("27,0"));
  EXPECT_EQ(takaisin.ravinteet[3], QStringLiteral("0,00"));
}

TEST(FertilizerCard, TheLimitOf99CountsPerMode) {
  // For the master catalogue only the first count matters: 99 passes although 80 more are given,
  // and 101 is 2 over.
  EXPECT_LE(LannoitteitaYli(KortinToiminto::Perus, 99, 80), 0);
  EXPECT_EQ(LannoitteitaYli(KortinToiminto::Perus, 101, 0), 2);
  // When adding to a plan the two counts are summed: 59 + 40 = 99 fits, 60 + 40 = 100 is 1 over.
  EXPECT_LE(LannoitteitaYli(KortinToiminto::Paivitys, 59, 40), 0);
  EXPECT_EQ(LannoitteitaYli(KortinToiminto::Paivitys, 60, 40), 1);
  EXPECT_EQ(LannoiteKortista(hyvaKortti(), tLannoite(), false, QDate()).sallittuLohkolla, -1);
  std::vector<tLannoite> l = kortinLuettelo(2);
  EXPECT_TRUE(OnkoSallittuja(l));
  l[1].sallittuLohkolla = 0;
  l[2].sallittuLohkolla = 0;
  // Only the placeholder is marked as in use, so a search that began at index 0 would wrongly find
  // one.
  l[0].sallittuLohkolla = -1;
  EXPECT_FALSE(OnkoSallittuja(l)) << "the placeholder row is no fertilizer";
}

TEST(FertilizerCard, AddingAppendsAfterThePlansFertilizersOnceEvenWhenTheWriteIsRetried) {
  test::TempPlan plan;
  // Moving the plan file away makes the write fail; moving it back lets the same saver object try
  // again.
  const QString poissa = plan.path() + QStringLiteral(".poissa");
  gLannoitteet = kortinLuettelo(40);
  const std::vector<tLannoite> lisattavat = kortinLuettelo(2, QStringLiteral("Uusi"));
  KortinTallennus tallennus(KortinToiminto::Paivitys, plan.path());
  EXPECT_EQ(tallennus.kaytossa(), 40);
  // Marks the changes as unsaved. The flag must stay -1 through the failed write and drop to 0
  // only when the write succeeds.
  gLannoitteetMuuttuneet = -1;
  ASSERT_TRUE(QFile::rename(plan.path(), poissa));
  {
    test::MessageScript script;
    script.acceptAll();
    EXPECT_FALSE(tallennus.tallenna(lisattavat));
  }
  EXPECT_EQ(gLannoitteetMuuttuneet, -1);
  // 1 placeholder + 40 old + 2 new = 43. The append happens in memory before the write, so the
  // retry must not append again.
  EXPECT_EQ(gLannoitteet.size(), 43u) << "memory holds the new state";

  ASSERT_TRUE(QFile::rename(poissa, plan.path()));
  EXPECT_TRUE(tallennus.tallenna(lisattavat));
  EXPECT_EQ(gLannoitteetMuuttuneet, 0);
  ASSERT_EQ(gLannoitteet.size(), 43u) << "not appended a second time";
  // Read back from the file, as memory alone would not prove the write. The old fertilizers end at
  // index 40 and the new ones follow at 41 and 42.
  std::vector<tLannoite> tiedostossa;
  ASSERT_TRUE(LueLannoitteet(plan.path(), tiedostossa));
  ASSERT_EQ(tiedostossa.size(), 43u);
  EXPECT_EQ(tiedostossa[41].nimi.trimmed(), QStringLiteral("Uusi1"));
  EXPECT_EQ(tiedostossa[42].nimi.trimmed(), QStringLiteral("Uusi2"));
  EXPECT_EQ(tiedostossa[40].nimi.trimmed(), QStringLiteral("L40"));
  gLannoitteet.assign(1, tLannoite());
}

TEST(FertilizerCard, TheMasterCatalogueIsReplacedOnlyWithChanges) {
  test::TempPlan plan;
  gLannoitteet = kortinLuettelo(3);
  KortinTallennus tallennus(KortinToiminto::Perus, plan.path());
  // With no changes flagged, the save reports success but leaves the 3 fertilizers and the
  // placeholder as they were.
  gLannoitteetMuuttuneet = 0;
  EXPECT_TRUE(tallennus.tallenna(kortinLuettelo(1)));
  EXPECT_EQ(gLannoitteet.size(), 4u);
  // With changes flagged, the given list takes the place of the old one in memory and in the file,
  // so the size falls from 4 to 2 instead of growing.
  gLannoitteetMuuttuneet = -1;
  EXPECT_TRUE(tallennus.tallenna(kortinLuettelo(1)));
  EXPECT_EQ(gLannoitteet.size(), 2u);
  std::vector<tLannoite> tiedostossa;
  ASSERT_TRUE(LueLannoitteet(plan.path(), tiedostossa));
  EXPECT_EQ(tiedostossa.size(), 2u);
  gLannoitteet.assign(1, tLannoite());
}
