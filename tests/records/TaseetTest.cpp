// SPDX-License-Identifier: MIT
// Parcel balances: the "Tase" text and the balance rows and reports.
#include <gtest/gtest.h>

#include "plandb/State.h"
#include "plandb/Tulosterivit.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "records/Taseet.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

namespace {

using ralvo::tTaseenLohko;
using ralvo::tTaserivi;

// Text is decoded as UTF-8 so the literals may hold Finnish letters. The balances go in with the
// sign they are shown with, unlike the stored rows of lisaaTaseLohko.
tTaseenLohko taseLohko(const char* nimi, const char* per, const char* kasvu, double ala,
                       std::int32_t n, std::int32_t p, std::int32_t k) {
  return {QString::fromUtf8(nimi), QString::fromUtf8(per), QString::fromUtf8(kasvu), ala, n, p, k};
}

// A parcel row with last year's carried-over support N and P and K, stored
// negated as the plan keeps them.
void lisaaTaseLohko(const QString& polku, int avain, const QString& nimi, const QString& per,
                    const QString& kasvu, double ala, int n, int p, int k) {
  // The markers are filled in rising number order, because each arg call takes the lowest one
  // left. The three texts go in through one call, so none of them can disturb another's marker.
  // They are pasted between quotes as they stand: a name must hold neither an apostrophe nor a
  // percent sign followed by a digit.
  ralvo::test::rawSql(
      polku, QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, "
                            "Pala, edVuodenYmpN, edVuodenYmpP, edVuodenK) VALUES "
                            "(%1, '%2', '%3', '%4', %5, %6, %7, %8)")
                 .arg(avain)
                 .arg(nimi, per, kasvu)
                 .arg(ala)
                 .arg(-n)
                 .arg(-p)
                 .arg(-k));
}

// The balances are passed as text, not numbers, so a test can store an empty field or something
// unreadable such as "x" and see it counted as unfilled.
void lisaaKirjanpito(const QString& polku, int avain, const QString& n, const QString& p,
                     const QString& k) {
  ralvo::test::rawSql(polku,
                      QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaYmpN, "
                                     "siirtyvaYmpP, siirtyvaK) VALUES (%1, '%2', '%3', '%4')")
                          .arg(avain)
                          .arg(n, p, k));
}

// Flattens the global report rows into one string each, so a whole report can be compared in one
// go. Three bars are always written: an empty row reads "|||". The list is shared by all reports,
// so read it before making the next one.
QStringList taseRivit() {
  QStringList l;
  for (const ralvo::tTulosterivi& r : ralvo::gTulosterivit)
    l << r.sarake1 + "|" + r.sarake2 + "|" + r.sarake3 + "|" + r.sarake4;
  return l;
}

}  // namespace

// The whole text is compared, which also shows that a single parcel gets no total area and no
// average. The blanks after "Pelto" and "123" must be trimmed away, and a zero balance still
// carries its plus sign here.
TEST(ValittujenTase, OneParcelItsLineAndTheBasisNote) {
  const QString t =
      ralvo::koostaValittujenTase({taseLohko("Pelto ", "123 ", "A", 2.5, 12, -3, 0)}, 1);
  EXPECT_EQ(t, QStringLiteral("Tunnus / nimi / siirtyvät\n"
                              "123 A / Pelto; 2,50 ha / N= +12,  P= -3,  K= +0\n"
                              "\nTase on laskettu tämän vuoden suunnitelman perusteella."));
}

// Weights over 4 ha: N (1 x 0 + 3 x 4) / 4 = 3.0, P (1 x -10 + 3 x 10) / 4 = 5.0, K (3 x -1) / 4 =
// -0.75, which rounds away from zero to -0,8. The blank in " 123" must not make it another basic
// parcel, nor bring the notice.
TEST(ValittujenTase, TwoParcelsOfOneBasicParcelAreWeightedByArea) {
  const QString t = ralvo::koostaValittujenTase(
      {taseLohko("A", "123", "1", 1.0, 0, -10, 0), taseLohko("B", " 123", "2", 3.0, 4, 10, -1)}, 0);
  EXPECT_TRUE(
      t.contains(QStringLiteral("Pinta-ala yhteensä: 4,00 ha\n\nTase kg/ha (painotettu "
                                "keskiarvo): N= +3,0  P= +5,0  K= -0,8\n"
                                "Tase on laskettu edelliseltä vuodelta")))
      << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("HUOM.")));
}

TEST(ValittujenTase, EdgeCases) {
  // Different basic parcels refuse; a blank identifier gets the notice; no
  // area gives "?" instead of failing.
  EXPECT_EQ(
      ralvo::koostaValittujenTase(
          {taseLohko("A", "123", "1", 1, 0, 0, 0), taseLohko("B", "124", "1", 1, 0, 0, 0)}, 0),
      QStringLiteral("Valitut lohkot ovat eri peruslohkolta. Lohkojen ravinnetasetta ei lasketa."));
  // The two "-" identifiers are equal, so the parcels are not refused as different. The text is
  // still made, and the notice comes last, after the basis line.
  const QString viiva = ralvo::koostaValittujenTase(
      {taseLohko("A", "-", "1", 1, 0, 0, 0), taseLohko("B", "-", "2", 1, 0, 0, 0)}, 2);
  EXPECT_TRUE(viiva.endsWith(QStringLiteral(
      "korjauserien perusteella.\nHUOM. peruslohkon tunnusta ei pystytty tarkastamaa. Laskelma "
      "voi olla väärä.")));
  // The areas add up to 0, so there is nothing to divide by. The average turns to "?" for each
  // nutrient although both parcels have a balance of 5.
  const QString nolla = ralvo::koostaValittujenTase(
      {taseLohko("A", "1", "1", 0, 5, 5, 5), taseLohko("B", "1", "2", 0, 5, 5, 5)}, 0);
  EXPECT_TRUE(nolla.contains(QStringLiteral("N= ?  P= ?  K= ?"))) << nolla.toStdString();
}

TEST(ValittujenTase, ReadsTheSelectedParcelsFromThePlan) {
  ralvo::test::TempPlan plan;
  lisaaTaseLohko(plan.path(), 1, "Kotipelto", "123", "A", 1.0, 0, -10, 0);
  lisaaTaseLohko(plan.path(), 2, "Joki", "123", "B", 3.0, 0, 10, 0);
  lisaaTaseLohko(plan.path(), 3, "Metsä", "999", "A", 3.0, 0, 10, 0);
  QString t;
  // A marker in the global parcel: the calculation reads other parcels from the plan, and
  // afterwards the parcel that was on show must still be there.
  ralvo::gLohko.Lohko = QStringLiteral("Näytetty");
  ralvo::LaskeValittujenTase(plan.path(), {1, 2}, t, 0);
  EXPECT_EQ(ralvo::gLohko.Lohko.trimmed(), QStringLiteral("Näytetty"));
  EXPECT_TRUE(t.contains(QStringLiteral("123 A / Kotipelto; 1,00 ha / N= +0,  P= -10,  K= +0\n")));
  EXPECT_TRUE(t.contains(QStringLiteral("P= +5,0")));
  // The same string is used again. That the text starts with the refusal shows the earlier result
  // was replaced and not added to.
  ralvo::LaskeValittujenTase(plan.path(), {1, 3}, t, 0);
  EXPECT_TRUE(t.startsWith(QStringLiteral("Valitut lohkot ovat eri peruslohkolta.")));
  // A parcel that is not there: the reader's box, no text.
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  // The string still holds the refusal from the call before, so finding it empty proves that a
  // failed read clears it. Parcel 1 was readable, yet no partial text may remain.
  ralvo::LaskeValittujenTase(plan.path(), {1, 42}, t, 0);
  EXPECT_TRUE(t.isEmpty());
  EXPECT_EQ(boxes.count(), 1);
}

TEST(ValittujenTase, SingleAreasWeighAsTheHectaresTheyShow) {
  // Pala is a single column: 0.1 + 0.3 read as doubles is 0.40000001..., and
  // an average of exactly 0.25 fell to 0.2499999... and printed "+0,2".
  struct Tapaus {
    double ala1, ala2;
    int n1, n2;
    const char* odotettu;
  };
  // Each case lands exactly on a rounding tie: 0.1 / 0.4 = 0.25, 0.6 / 0.8 = 0.75 and 0.1 x 3 /
  // 2.0 = 0.15. The slightest error in the areas tips the last shown digit down, so changed cases
  // should stay on such ties.
  for (const Tapaus& c : {Tapaus{0.1, 0.3, 1, 0, "N= +0,3"}, Tapaus{0.6, 0.2, 1, 0, "N= +0,8"},
                          Tapaus{1.9, 0.1, 0, 3, "N= +0,2"}}) {
    ralvo::test::TempPlan plan;
    lisaaTaseLohko(plan.path(), 1, "A", "123", "A", c.ala1, c.n1, 0, 0);
    lisaaTaseLohko(plan.path(), 2, "B", "123", "B", c.ala2, c.n2, 0, 0);
    QString t;
    ralvo::LaskeValittujenTase(plan.path(), {1, 2}, t, 0);
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.odotettu))) << c.ala1 << " " << t.toStdString();
  }
}

TEST(ValittujenTase, ManyParcelsReadTogetherGiveEachParcelsOwnValues) {
  // Enough parcels that the balances read them in one pass: each parcel
  // keeps its own name, area and values whatever order they are asked in,
  // and a parcel that is not there, or whose value does not fit, still
  // ends in its reader's box and no text.
  ralvo::test::TempPlan plan;
  std::vector<tTaseenLohko> odotetut;
  std::vector<std::int32_t> avaimet;
  // Rows are inserted from 40 down to 1 while the keys and expected parcels are put at the front,
  // so the two lists stay in step and rise from 1.
  for (int i = 40; i >= 1; --i) {
    const QString nimi = QStringLiteral("Pelto %1").arg(i);
    // Areas are multiples of a quarter, 0.25 to 1.75, which a single column holds exactly. The
    // expected values can therefore be built from the same double.
    const double ala = 0.25 * (i % 7 + 1);
    lisaaTaseLohko(plan.path(), i, nimi, "77", QString::number(i), ala, i % 5, -i, 3 - i % 4);
    // The row is already in the plan when the loop skips it. The 13 parcels divisible by 3 are
    // thus there but not asked for, and must not leak into the result; 27 keys remain.
    if (i % 3 == 0) continue;
    avaimet.insert(avaimet.begin(), i);
    // qPrintable gives local 8-bit text and taseLohko decodes UTF-8; the names are plain ASCII, so
    // both agree. The temporaries live until the whole expression ends, by which time the texts
    // have been copied.
    odotetut.insert(odotetut.begin(),
                    taseLohko(qPrintable(nimi), "77", qPrintable(QString::number(i)), ala, i % 5,
                              -i, 3 - i % 4));
  }
  ASSERT_GE(avaimet.size(), 20u);
  QString t;
  ralvo::LaskeValittujenTase(plan.path(), avaimet, t, 0);
  // The expected text comes from the composing function itself, so this checks only the reading.
  // The arithmetic is checked with fixed numbers in the other tests.
  EXPECT_EQ(t, ralvo::koostaValittujenTase(odotetut, 0));

  std::vector<tTaserivi> rivit;
  std::int16_t n = 0;
  ASSERT_TRUE(ralvo::MuodostaTaserivit(plan.path(), 0, avaimet, rivit, n));
  // The count is of parcels, not of rows: the basic parcel's heading row is not included.
  EXPECT_EQ(n, std::int16_t(avaimet.size()));
  EXPECT_EQ(rivit, ralvo::koostaTaserivit(odotetut));

  // 40000 is more than a signed 16-bit number can hold. Parcel 20 is already among the keys, so
  // from here on the plain list fails as well.
  ralvo::test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET edVuodenK = 40000 "
                                                  "WHERE keyLohko = 20"));
  for (const std::int32_t vaara : {20, 999}) {
    SCOPED_TRACE(vaara);
    std::vector<std::int32_t> kaikki = avaimet;
    // Ten good parcels come before the bad one. In the round with 999 parcel 20 also follows later
    // in the list, and still only one box may appear.
    kaikki.insert(kaikki.begin() + 10, vaara);
    ralvo::test::MessageScript boxes;
    boxes.acceptAll();
    ralvo::LaskeValittujenTase(plan.path(), kaikki, t, 0);
    EXPECT_TRUE(t.isEmpty());
    // Counted before the next call, which fails on the same parcel and would add to the number.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(ralvo::MuodostaTaserivit(plan.path(), 0, kaikki, rivit, n));
    EXPECT_EQ(n, 0);
  }
}

TEST(Taserivit, GroupsByBlankFreeIdentifierAndCaseWithoutInterleaving) {
  // "ab 1" and "ab1" fall in one group once blanks are ignored, while "AB1" is kept apart by its
  // case. The input is neither grouped nor in growing parcel order, so the composing has to sort
  // it.
  const std::vector<tTaserivi> rivit = ralvo::koostaTaserivit({
      taseLohko("Aa", "ab 1", "2", 1.0, 10, -10, 5),
      taseLohko("Bb", "AB1", "1", 2.0, 0, 0, 0),
      taseLohko("Cc", "ab1", "3", 3.0, -4, 20, 0),
      taseLohko("Dd", "AB1", "4", 0.125, 1, 1, 1),
  });
  std::vector<QString> otsikot;
  for (const tTaserivi& r : rivit) otsikot.push_back(r[0]);
  // The growing parcels 1 to 4 alternate in case, yet each case variant is
  // one group.
  EXPECT_EQ(otsikot, (std::vector<QString>{
                         QStringLiteral("AB1  2,13ha"), QStringLiteral("  *Bb 1 2,00ha"),
                         QStringLiteral("  *Dd 4 0,13ha"), QStringLiteral("ab1  4,00ha"),
                         QStringLiteral("  *Aa 2 1,00ha"), QStringLiteral("  *Cc 3 3,00ha")}));
  // (1 x 10 + 3 x -4) / 4 = -0.5; (1 x -10 + 3 x 20) / 4 = 12.5
  EXPECT_EQ(rivit[3], (tTaserivi{QStringLiteral("ab1  4,00ha"), QStringLiteral("-0,5"),
                                 QStringLiteral("+12,5"), QStringLiteral("+1,3")}));
  // A parcel's own row shows whole numbers; the heading above it shows the weighted average with
  // one decimal.
  EXPECT_EQ(rivit[4], (tTaserivi{QStringLiteral("  *Aa 2 1,00ha"), QStringLiteral("+10"),
                                 QStringLiteral("-10"), QStringLiteral("+5")}));
  const std::vector<tTaserivi> nolla =
      ralvo::koostaTaserivit({taseLohko("A", "5", "1", 0, 3, 3, 3)});
  EXPECT_EQ(nolla[0], (tTaserivi{QStringLiteral("5  0,00ha"), QStringLiteral("?"),
                                 QStringLiteral("?"), QStringLiteral("?")}));
  // Only the average needs the area. With 0 ha the heading shows "?", but the parcel's own balance
  // is printed as it is.
  EXPECT_EQ(nolla[1][2], QStringLiteral("+3"));
}

TEST(Taserivit, BookkeepingBasisCountsUnfilledBalances) {
  ralvo::test::TempPlan plan;
  lisaaTaseLohko(plan.path(), 1, "A", "1", "1", 1.0, 0, 0, 0);
  lisaaTaseLohko(plan.path(), 2, "B", "1", "2", 1.0, 0, 0, 0);
  lisaaTaseLohko(plan.path(), 3, "C", "2", "1", 1.0, 0, 0, 0);
  lisaaKirjanpito(plan.path(), 1, "5", "-3", "2");
  lisaaKirjanpito(plan.path(), 2, "", "4", "1");
  lisaaKirjanpito(plan.path(), 3, "1", "x", "1");
  std::vector<tTaserivi> rivit;
  std::int16_t n = 0;
  int kaikki = 0, p = 0;
  ASSERT_TRUE(ralvo::MuodostaTaserivit(plan.path(), 3, {1, 2, 3}, rivit, n, &kaikki, &p));
  EXPECT_EQ(n, 3);
  // Parcel 2 lacks N and parcel 3 has "x" for P, so two parcels are unfilled in some nutrient. The
  // last counter takes only those without a usable P, here parcel 3.
  EXPECT_EQ(kaikki, 2);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(rivit[1], (tTaserivi{QStringLiteral("  *A 1 1,00ha"), QStringLiteral("+5"),
                                 QStringLiteral("-3"), QStringLiteral("+2")}));
  // Basis 1 skips parcels without this year's plan; a bad basis takes none.
  ASSERT_TRUE(ralvo::MuodostaTaserivit(plan.path(), 1, {1, 2, 3}, rivit, n));
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(ralvo::MuodostaTaserivit(plan.path(), 7, {1, 2, 3}, rivit, n));
  EXPECT_TRUE(rivit.empty());
}

TEST(Taserivit, BookkeepingBasisOfManyParcelsReadsEachTableOnce) {
  // Enough parcels that the bookkeeping's balance reads its tables in one
  // pass: each parcel keeps its own area and values and the unfilled counts
  // whatever order they are asked in, the first bookkeeping row of a parcel
  // counts as a seek finds it, and a parcel without a row, or whose value
  // does not fit, still ends in its reader's box and no rows.
  ralvo::test::TempPlan plan;
  std::vector<tTaseenLohko> odotetut;
  std::vector<std::int32_t> avaimet;
  int tyhjia = 0, pTyhjia = 0;
  for (int i = 1; i <= 40; ++i) {
    const double ala = 0.25 * (i % 7 + 1);
    lisaaTaseLohko(plan.path(), i, QStringLiteral("Pelto %1").arg(i), QString::number(i % 4),
                   QString::number(i), ala, 0, 0, 0);
    const QString n = i % 6 == 0 ? QString() : QString::number(i % 5);
    const QString p = i % 9 == 0 ? QStringLiteral("x") : QString::number(4 - i);
    lisaaKirjanpito(plan.path(), i, n, p, QString::number(i % 3));
    // A parcel counts once however many fields are unfilled: 18 and 36 lack both N and P. That
    // gives 6 + 4 - 2 = 8 unfilled parcels, 4 of them without P.
    tyhjia += n.isEmpty() || i % 9 == 0;
    pTyhjia += i % 9 == 0;
    // Unfilled fields are expected as 0, so they pull the basic parcel's average towards zero
    // instead of being left out of it.
    odotetut.push_back(taseLohko(qPrintable(QStringLiteral("Pelto %1").arg(i)),
                                 qPrintable(QString::number(i % 4)), qPrintable(QString::number(i)),
                                 ala, i % 6 == 0 ? 0 : i % 5, i % 9 == 0 ? 0 : 4 - i, i % 3));
    // 41 is a prime, so the products visit each key from 1 to 40 exactly once, in mixed order: 17,
    // 34, 10 and so on. The expected parcels stay in key order.
    avaimet.push_back((i * 17) % 41);
  }
  // A later row of parcel 5 is not the one a seek finds.
  lisaaKirjanpito(plan.path(), 5, "99", "99", "99");
  std::vector<tTaserivi> rivit;
  std::int16_t n = 0;
  int kaikki = 0, p = 0;
  // Taken just before the call, so that the statements that filled the plan are not counted.
  const std::int64_t ennen = ralvo::db::testing::statementRuns();
  ASSERT_TRUE(ralvo::MuodostaTaserivit(plan.path(), 3, avaimet, rivit, n, &kaikki, &p));
  // Not a seek a parcel (two each, as the parcels were read on their own).
  EXPECT_LT(ralvo::db::testing::statementRuns() - ennen, std::int64_t(avaimet.size()));
  EXPECT_EQ(n, 40);
  EXPECT_EQ(rivit, ralvo::koostaTaserivit(odotetut));
  EXPECT_EQ(kaikki, tyhjia);
  EXPECT_EQ(p, pTyhjia);

  ralvo::test::rawSql(plan.path(), QStringLiteral("UPDATE KIRJANPITO SET siirtyvaK = "
                                                  "'99999999999' WHERE fKeyLohko = 20"));
  ralvo::test::rawSql(plan.path(), QStringLiteral("DELETE FROM KIRJANPITO WHERE fKeyLohko = 30"));
  for (const std::int32_t vaara : {20, 30}) {
    SCOPED_TRACE(vaara);
    // The bad parcel is last, after sixteen good ones, so rows already gathered must not be
    // reported: the count has to come back as 0.
    std::vector<std::int32_t> osa{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, vaara};
    ralvo::test::MessageScript boxes;
    boxes.acceptAll();
    EXPECT_FALSE(ralvo::MuodostaTaserivit(plan.path(), 3, osa, rivit, n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(boxes.count(), 1);
  }
}

TEST(TaseRaportit, AllNutrientsOnLastYearWarnsOfUnplannedParcels) {
  ralvo::test::TempPlan plan;
  lisaaTaseLohko(plan.path(), 1, "A", "1", "1", 2.0, 10, -5, 0);
  ralvo::test::MessageScript boxes;
  // Basis 0 reads every parcel: its count matches the list.
  ASSERT_TRUE(ralvo::TeeKaikkienRavinteidenTase(plan.path(), 0, {1}));
  // Zero has no sign in these rows, "0,0" and "0", whereas the text for selected parcels writes
  // "+0".
  EXPECT_EQ(taseRivit(),
            (QStringList{QStringLiteral("Laskettu edellisen vuoden kirjanpidosta.|||"),
                         QStringLiteral("|||"), QStringLiteral("1  2,00ha|+10,0|-5,0|0,0"),
                         QStringLiteral("  *A 1 2,00ha|+10|-5|0")}));
  // Basis 1 with nothing planned: the question, No gives no.
  boxes.then(ralvo::ui::No);
  EXPECT_FALSE(ralvo::TeeKaikkienRavinteidenTase(plan.path(), 1, {1}));
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Tulostettavia lohkoja ei ole (ei suunnitelmia). Jatketaanko?"));
  boxes.then(ralvo::ui::Yes);
  ASSERT_TRUE(ralvo::TeeKaikkienRavinteidenTase(plan.path(), 1, {1}));
  // Skips the basis line and the empty row. The three warning rows are all that is left: the
  // unplanned parcel gets no row, even after Yes.
  EXPECT_EQ(taseRivit().mid(2),
            (QStringList{QStringLiteral("Osa lohkoista on suunnittelematta.|||"),
                         QStringLiteral("Jos peruslohkolla on suunnittelemattomia kas-|||"),
                         QStringLiteral("vulohkoja, on tuloste niiltä osin väärä.|||")}));
}

TEST(TaseRaportit, BookkeepingBasisWithUnfilledBalances) {
  ralvo::test::TempPlan plan;
  for (int i = 1; i <= 3; ++i)
    lisaaTaseLohko(plan.path(), i, "L", "9", QString::number(i), 1, 0, 0, 0);
  // Parcel 1 lacks P and parcel 2 lacks K, which makes the 2 in the warning. Parcel 3 is complete
  // and must not be counted.
  lisaaKirjanpito(plan.path(), 1, "1", "", "1");
  lisaaKirjanpito(plan.path(), 2, "1", "1", "");
  lisaaKirjanpito(plan.path(), 3, "1", "1", "1");
  ASSERT_TRUE(ralvo::TeeKaikkienRavinteidenTase(plan.path(), 3, {1, 2, 3}));
  EXPECT_EQ(
      taseRivit().mid(0, 7),
      (QStringList{
          QStringLiteral("Laskettu kirjanpitoon merkitystä taseesta. |||"),
          QStringLiteral("HUOM. täyttämättömät kentät merkitty 0:ksi|||"), QStringLiteral("|||"),
          QStringLiteral("HUOM. KIRJANPIDOSSA ON 2 LOHKOA JOIDEN TASE|||"),
          QStringLiteral("ON TÄYTTÄMÄTTÄ. NIIDEN TASE ON MERKITTY 0:KSI.|||"),
          QStringLiteral("TULOSTE VOI OLLA VÄÄRÄ. TÄYTÄ TASEKENTÄT.|||"), QStringLiteral("|||")}));
  // The warning about unplanned parcels must stay out on this basis, although none of these
  // parcels has a plan.
  EXPECT_FALSE(taseRivit().join('\n').contains(QStringLiteral("suunnittelematta")));
}

TEST(TaseRaportit, PhosphorusBalanceSectionsByVariant) {
  ralvo::test::TempPlan plan;
  // Basic parcel 1: +1,5 overall, one growing parcel at -3; basic parcel 2 at 0.
  lisaaTaseLohko(plan.path(), 1, "A", "1", "1", 1.0, 0, 0, 0);
  lisaaTaseLohko(plan.path(), 2, "B", "1", "2", 1.0, 0, 0, 0);
  lisaaTaseLohko(plan.path(), 3, "C", "2", "1", 1.0, 0, 0, 0);
  lisaaKirjanpito(plan.path(), 1, "0", "-3", "0");
  lisaaKirjanpito(plan.path(), 2, "0", "6", "0");
  lisaaKirjanpito(plan.path(), 3, "0", "0", "0");
  ASSERT_TRUE(ralvo::TeePTaseKirjanpidosta(plan.path(), false, {1, 2, 3}));
  // Basic parcel 1 averages (-3 + 6) / 2 = +1,5, so the first section leaves it out. The second
  // still lists it for parcel A at -3, with its own balance left blank and parcel B at 6 dropped.
  // A balance of exactly 0 belongs in both sections. N and K show "-" throughout.
  EXPECT_EQ(taseRivit(),
            (QStringList{QStringLiteral("Peruslohkot joilla P-tase on 0 tai pienempi||tase|"),
                         QStringLiteral("    2  1,00ha|-|0,0|-"), QStringLiteral("|||"),
                         QStringLiteral("Kasvulohkot joilla P-tase on 0 tai pienempi||tase|"),
                         QStringLiteral("     1  2,00ha|-||-"),
                         QStringLiteral("            *A 1 1,00ha|-|-3|-"),
                         QStringLiteral("     2  1,00ha|-||-"),
                         QStringLiteral("            *C 1 1,00ha|-|0|-"), QStringLiteral("|||"),
                         QStringLiteral("Laskettu kirjanpitoon merkitystä taseesta. |||")}));
  // Added only now, so that the report above has no unfilled parcel and no warning. Just P is
  // empty here, which is enough for the count of 1.
  lisaaTaseLohko(plan.path(), 4, "D", "3", "1", 1.0, 0, 0, 0);
  lisaaKirjanpito(plan.path(), 4, "0", "", "0");
  ASSERT_TRUE(ralvo::TeePTaseKirjanpidosta(plan.path(), true, {1, 2, 3, 4}));
  const QStringList plus = taseRivit();
  EXPECT_EQ(plus.mid(0, 2),
            (QStringList{QStringLiteral("HUOM. KIRJANPIDOSSA ON 1 LOHKOA JOIDEN TASE|||"),
                         QStringLiteral("ON TÄYTTÄMÄTTÄ.|||")}));
  // With the other variant the heading of basic parcel 1 does show its average, since it is above
  // zero.
  EXPECT_TRUE(plus.contains(QStringLiteral("     1  2,00ha|-|+1,5|-")));
  EXPECT_EQ(plus.back(), QStringLiteral("HUOM. täyttämättömät kentät käsitelty 0:na|||"));
}
