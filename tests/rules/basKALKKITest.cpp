// SPDX-License-Identifier: MIT
// Liming rules: the need for a pH rise, the pH an amount reaches, the pH
// range of a class and the pH class of a value, by soil. A parcel's lime
// plan in the plan file: stored, read, shown and deleted, keys numbered on
// from the highest, and a store that cannot point a parcel to its row
// leaves no row behind.
#include <gtest/gtest.h>

#include "plandb/tLohko.h"
#include "platform/db/Database.h"
#include "rules/basKALKKI.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {
QString u(const char* s) {
  return QString::fromUtf8(s);
}
const QString kEiLoydy = QStringLiteral("Ohjelma ei löydä oikeaa kalkitusmäärää (t/ha)");
}  // namespace

// The need is the factor c of soil and humus times the rise over 0.4, plus 0.5 and cut to whole
// tonnes. With a rise of 0.4 the answer is c itself, so those rows read the factor table directly;
// 0.8 on clay with c = 7 gives 14.
TEST(Kalkitustarve, WholeTonnesByLimeFactorOfSoilAndHumus) {
  const struct {
    float nousu;
    const char* maalaji;
    const char* multavuus;
    const char* etuliite;
    int tarve;
  } tapaukset[] = {
      {0.8f, "AS, aitosavi", "m, multava", "-", 14},
      // 0.3 as a float is a hair above 0.3: 2 x 0.3 / 0.4 + 0.5 reaches 2.
      {0.3f, "HHk, hieno hiekka", "vm, vähämultainen", "-", 2},
      {0.4f, "St, rahkaturve", "-", "-", 10},
      {0.4f, "Ct, saraturve", "vm, vähämultainen", "-", 10},
      // Gyttja clay takes the factor of the organic soils.
      {0.4f, "LjS, liejusavi", "-", "-", 10},
      {0.4f, " AS, aitosavi ", " erm, erit.runsasm. ", "", 9},
      {0.4f, "HtS, hietasavi", "vm, vähämultainen", "-", 4},
      {0.4f, "HtS, hietasavi", "rm, runsasmultainen", "-", 7},
      {0.4f, "HHk, hieno hiekka", "m, multava", "s, savinen", 4},
      {0.4f, "Hs, hiesu", "erm, erit.runsasm.", "-", 7},
      {0.4f, "He, hiue", "vm, vähämultainen", "-", 3},
      {0.4f, "SrMr, soramoreeni", "erm, erit.runsasm.", "-", 6},
      {0.0f, "AS, aitosavi", "m, multava", "-", 0},
  };
  // Peat gets 10 whatever the humus text says, and spaces around the texts do not matter. The
  // prefix "s, savinen" lifts fine sand from factor 3 to 4, so it cannot be dropped from the call.
  for (const auto& t : tapaukset)
    EXPECT_EQ(LaskeKalkitustarve(t.nousu, u(t.maalaji), u(t.multavuus), u(t.etuliite)), t.tarve)
        << t.maalaji << " " << t.multavuus << " " << t.nousu;
  // The same sum on the double 0.3 falls just short of 2.
  EXPECT_EQ(int(2 * 0.3 / 0.4 + 0.5), 1);
}

// A need of 0 is a valid answer for a rise of 0, so a missing factor has to answer -1. Humus
// classes of organic soil have no factor when the soil itself is a mineral one.
TEST(Kalkitustarve, SoilWithoutFactorWarnsAndAnswersMinusOne) {
  const std::pair<const char*, const char*> tapaukset[] = {
      {"AS, aitosavi", "-"},     {"HHk, hieno hiekka", "turvemaa"},     {"-", "m, multava"},
      {"kivikko", "m, multava"}, {"HHk, hieno hiekka", "Mm, multamaa"},
  };
  for (const auto& [maalaji, multavuus] : tapaukset) {
    test::MessageScript script;
    // The answer to the box is queued before the call, because the warning is shown while the need
    // is being worked out. A new script for each case keeps the count at one.
    script.then(ui::Ok);
    EXPECT_EQ(LaskeKalkitustarve(0.4f, u(maalaji), u(multavuus), QStringLiteral("-")), -1)
        << maalaji;
    ASSERT_EQ(script.count(), 1) << maalaji;
    EXPECT_EQ(script.lastText(), kEiLoydy);
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  }
}

TEST(SaavutettavaPh, ToOneDecimalOrQuestionMark) {
  const QString kivi = QStringLiteral("HHk, hieno hiekka");
  const QString multava = QStringLiteral("m, multava");
  // The reached pH is the need turned round: start + 0.4 x (amount / lime factor) / c. The factor
  // may come as a number or as text. The answer starts with a space and leaves out a zero decimal,
  // so 8.0 is " 8".
  const struct {
    float ph;
    float tHa;
    QVariant kerroin;
    QString maalaji, multavuus;
    const char* tulos;
  } tapaukset[] = {
      // c = 3: 5.6 + 0.4 x (6 / 1.5) / 3 = 6.13.
      {5.6f, 6, 1.5, kivi, multava, " 6.1"},
      {5.6f, 6, QStringLiteral("1.5"), kivi, multava, " 6.1"},
      {7.9f, 20, 1.0, kivi, multava, " ?"},
      {8.0f, 0, 1.0, kivi, multava, " 8"},
      {3.9f, 0, 1.0, kivi, multava, " ?"},
      {4.0f, 0, 1.0, kivi, multava, " 4"},
      {5.0f, 10, 1.0, u("St, rahkaturve"), u("-"), " 5.4"},
      // Singles as the decimals they show, the window's factor a single too:
      // 5.1 + 0.4 x 5 / 8 = 5.35 -> 5.4, 6.0 + 0.4 x (5 / 0.8) / 10 = 6.25 -> 6.3.
      {5.1f, 5, 1.0f, u("HtS, hietasavi"), u("erm, erit.runsasm."), " 5.4"},
      {5.1f, 5, 2.0f, u("HtS, hietasavi"), u("vm, vähämultainen"), " 5.4"},
      {6.0f, 5, 0.8f, u("St, rahkaturve"), u("-"), " 6.3"},
      // Divisors of zero and values that are no number.
      {5.6f, 6, 0.0, kivi, multava, " ?"},
      {5.6f, 6, QVariant(), kivi, multava, " ?"},
      {5.6f, 6, QStringLiteral("paljon"), kivi, multava, " ?"},
      {5.6f, 6, 1.5, kivi, u("-"), " ?"},
      {5.6f, 6, 1.5, u("-"), multava, " ?"},
  };
  // Both ends of the range 4 to 8 still give a number, and a result outside it gives the question
  // mark: 7.9 + 0.4 x 20 / 3 is about 10.6, and 3.9 without lime stays below 4.
  for (const auto& t : tapaukset)
    EXPECT_EQ(LaskeSaavutettavaPh(t.ph, t.tHa, t.kerroin, t.maalaji, t.multavuus, u("-")),
              u(t.tulos))
        << t.ph << " " << t.tHa << " " << t.kerroin.toString().toStdString();
}

TEST(PhLuokanRajat, BaseRangeWithSoilAndHumusCorrection) {
  const struct {
    const char* luokka;
    const char* maalaji;
    const char* multavuus;
    float ala, yla;
  } tapaukset[] = {
      {"Hyvä", "HtS, hietasavi", "vm, vähämultainen", 6.7f, 7.1f},
      {"Korkea", "AS, aitosavi", "vm, vähämultainen", 7.2f, 7.5f},
      {"Tyydyttävä", "AS, aitosavi", "vm, vähämultainen", 6.3f, 6.6f},
      {"Huono", "AS, aitosavi", "vm, vähämultainen", 1.0f, 5.3f},
      {"Hyvä", "AS, aitosavi", "m, multava", 6.4f, 6.8f},
      {"Arv. korkea", "AS, aitosavi", "m, multava", 7.3f, 13.9f},
      {"Välttävä", "AS, aitosavi", "m, multava", 5.6f, 5.9f},
      {"Hyvä", "AS, aitosavi", "rm, runsasmultainen", 6.2f, 6.5f},
      {"Hyvä", "AS, aitosavi", "erm, erit.runsasm.", 6.0f, 6.3f},
      {"Hyvä", "AS, aitosavi", "turvemaa", 5.6f, 5.9f},
      // Gyttja clay is a clay here.
      {"Hyvä", "LjS, liejusavi", "m, multava", 6.4f, 6.8f},
      {"Hyvä", "HHk, hieno hiekka", "vm, vähämultainen", 6.3f, 6.6f},
      {"Hyvä", "HHk, hieno hiekka", "erm, erit.runsasm.", 5.9f, 6.2f},
      {"Huononlainen", "HHk, hieno hiekka", "turvemaa", 4.4f, 4.7f},
      {"Hyvä", "Mm, multamaa", "-", 5.8f, 6.1f},
      {"Hyvä", "St, rahkaturve", "-", 5.6f, 5.9f},
      {" Hyvä ", " St, rahkaturve ", " m, multava ", 5.6f, 5.9f},
      {"Erinomainen", "St, rahkaturve", "-", 0, 0},
  };
  for (const auto& t : tapaukset) {
    // The start value -1 shows that both limits are written. An unknown class name such as
    // "Erinomainen" still succeeds but leaves 0 and 0, so success alone does not mean a usable
    // range.
    float ala = -1, yla = -1;
    ASSERT_TRUE(HaePhLuokanRajat(u(t.luokka), u(t.maalaji), u(t.multavuus), ala, yla))
        << t.luokka << " " << t.maalaji;
    EXPECT_FLOAT_EQ(ala, t.ala) << t.luokka << " " << t.maalaji << " " << t.multavuus;
    EXPECT_FLOAT_EQ(yla, t.yla) << t.luokka << " " << t.maalaji << " " << t.multavuus;
  }
}

// A dash as class or soil, or a soil the rules do not know, gives no range. A dash as humus fails
// on mineral soils, while the peat and mull rows above manage without it.
TEST(PhLuokanRajat, NoRangeWithoutClassSoilOrMineralHumus) {
  const struct {
    const char* luokka;
    const char* maalaji;
    const char* multavuus;
  } tapaukset[] = {
      {"-", "AS, aitosavi", "m, multava"}, {"Hyvä", "-", "m, multava"},
      {"Hyvä", "AS, aitosavi", "-"},       {"Hyvä", "HHk, hieno hiekka", " - "},
      {"Hyvä", "kivikko", "m, multava"},
  };
  // The dash with spaces around it counts as a dash, so the texts are trimmed before they are
  // compared.
  for (const auto& t : tapaukset) {
    float ala = -1, yla = -1;
    EXPECT_FALSE(HaePhLuokanRajat(u(t.luokka), u(t.maalaji), u(t.multavuus), ala, yla))
        << t.luokka << " " << t.maalaji << " " << t.multavuus;
  }
}

TEST(KalkituksenPhLuokka, ClassOfTheValueOrNone) {
  QString luokka;
  // The same 6.6 is read against each soil's own ranges: within "Hyvä" on clay with this humus,
  // but far above the 5.6 to 5.9 that "Hyvä" means on peat.
  EXPECT_TRUE(HaeKalkituksenPhLuokka(luokka, 6.6f, u("HtS, hietasavi"), u("m, multava")));
  EXPECT_EQ(luokka, u("Hyvä"));
  EXPECT_TRUE(HaeKalkituksenPhLuokka(luokka, 6.6f, u("Ct, saraturve"), u("-")));
  EXPECT_EQ(luokka, u("Arv. korkea"));
  // The class lookup has no answer in the same situations as the range lookup: a missing soil,
  // missing humus on a mineral soil and an unknown soil.
  for (const auto& [maalaji, multavuus] :
       {std::pair{"-", "m, multava"}, std::pair{"HtS, hietasavi", "-"},
        std::pair{"kivikko", "m, multava"}})
    EXPECT_FALSE(HaeKalkituksenPhLuokka(luokka, 6.6f, u(maalaji), u(multavuus))) << maalaji;
}

namespace {

const QString kLevyvirhe =
    QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.");

// Each test gets a new plan file with two parcels and no lime plans. The plan being stored sits in
// the global gKalkitussuunnitelma, which outlives a test, so tests that store one fill it first.
class Kalkitussuunnitelma : public ::testing::Test {
 protected:
  void SetUp() override {
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko) VALUES "
                                             "(1, 'Kotipelto'), (2, 'Rantapelto')"));
  }

  // keyKalkki:fKeyLohko of every row, in key order.
  QStringList rivit() {
    // Opens a connection of its own and reads from the file, so the answer does not depend on what
    // the rules keep in memory.
    db::Database d(plan.path());
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT keyKalkki, fKeyLohko FROM KALKKI ORDER BY keyKalkki"));
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1:%2").arg(rs.field(0).toInt32()).arg(rs.field(1).toInt32());
    return r;
  }
  // Gives the lime plan key that the parcel's row points to, 0 when it has none. The parcel must
  // exist, since the first row is read without asking whether there is one.
  std::int32_t osoitin(std::int32_t lohko) {
    db::Database d(plan.path());
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT fKeyKalSu FROM LOHKOT WHERE keyLohko=?"), {lohko});
    return rs.field(0).toInt32();
  }
  // Both texts are longer than what the plan file keeps, so that reading them back shows where
  // they are cut.
  static void taytaSuunnitelma() {
    tKalkitussuunnitelma& k = gKalkitussuunnitelma;
    k.kasvi = 1;
    k.txtKasvi = QStringLiteral("Ruokaperuna, ja pitkä selitys perään");
    k.tavoitePh = 6.5f;
    k.txtKalkkilaji = QStringLiteral("Kalkkikivijauhe, hienojakoinen ja rakeistettu");
    k.tHa = 4;
    k.yhteensa = 9.24f;
  }

  test::TempPlan plan;
};

}  // namespace

TEST_F(Kalkitussuunnitelma, StoredReadShownAndDeleted) {
  test::MessageScript script;
  taytaSuunnitelma();
  std::int32_t avain = -1;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 2, avain));
  // The key is handed back to the caller, and the parcel's own row gets it too. Lime row and
  // parcel point to each other, and the checks below follow both directions.
  EXPECT_EQ(avain, 1);
  EXPECT_EQ(rivit(), QStringList{"1:2"});
  EXPECT_EQ(osoitin(2), 1);
  EXPECT_EQ(osoitin(1), 0);

  // Clearing the global plan between storing and reading makes sure that the values checked below
  // can come from the file alone.
  NollaaKalkitus();
  EXPECT_EQ(gKalkitussuunnitelma.kasvi, -1);
  EXPECT_TRUE(gKalkitussuunnitelma.txtKalkkilaji.isEmpty());
  EXPECT_FALSE(HaeKalkitus(plan.path(), 1));  // another parcel's plan is not this one's
  ASSERT_TRUE(HaeKalkitus(plan.path(), 2));
  const tKalkitussuunnitelma& k = gKalkitussuunnitelma;
  EXPECT_EQ(k.keyKalkki, 1);
  EXPECT_EQ(k.fKeyLohko, 2);
  EXPECT_EQ(k.kasvi, 1);
  // Storing cuts the crop text to 20 characters and the lime text to 30, without an error or a
  // box.
  EXPECT_EQ(k.txtKasvi, QStringLiteral("Ruokaperuna, ja pitk"));
  EXPECT_EQ(k.txtKalkkilaji, QStringLiteral("Kalkkikivijauhe, hienojakoinen"));
  EXPECT_EQ(k.tavoitePh, 6.5f);
  EXPECT_EQ(k.tHa, 4.0f);
  EXPECT_EQ(k.yhteensa, 9.24f);
  EXPECT_EQ(script.count(), 0);

  // The description is made from the stored plan, so it shows the cut texts. Numbers get a decimal
  // comma and one decimal: 9.24 becomes 9,2 and 4 becomes 4,0.
  const QString kuvaus = QStringLiteral(
      "Suunnittelun peruste: Ruokaperuna, ja pitk\n"
      "Tavoitteena oleva pH: 6,5\n"
      "Kalkkilaji: Kalkkikivijauhe, hienojakoinen\n"
      "Määrä hehtaarille: 4,0 t\n"
      "Määrä lohkolle: 9,2 t\n");
  script.then(ui::Ok).then(ui::Ok);
  // With false the box holds the bare description. With true it starts with the notice that a plan
  // already exists and has to be deleted before a new one is made.
  NaytaKalkitus(plan.path(), QStringLiteral("2"), false);
  NaytaKalkitus(plan.path(), QStringLiteral("2"), true);
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.shown()[0].text, kuvaus);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_EQ(script.shown()[1].text,
            QStringLiteral("Lohkolla on jo ennestään kalkitussuunnitelma. Jos haluat suunnitella "
                           "lohkon uudelleen, poista ensin entinen suunnitelma.\n\n") +
                kuvaus);

  tLohko lohko;
  lohko.keyLohko = 2;
  // Deleting removes the lime row and also sets the parcel's pointer back to 0. Were it left at 1,
  // it would name a row that no longer exists.
  ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_TRUE(rivit().isEmpty());
  EXPECT_EQ(osoitin(2), 0);
  EXPECT_FALSE(HaeKalkitus(plan.path(), 2));
  NaytaKalkitus(plan.path(), QStringLiteral("2"), true);  // no plan: nothing shown
  EXPECT_EQ(script.count(), 2);
}

TEST_F(Kalkitussuunnitelma, NewKeyIsOneAboveTheHighestAndOneInAnEmptyTable) {
  // Key 2 is free between the two rows. The new key is still 4, one above the highest, so a gap is
  // not filled.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES "
                                           "(3, 1), (1, 1)"));
  taytaSuunnitelma();
  std::int32_t avain = 0;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 2, avain));
  EXPECT_EQ(avain, 4);
  EXPECT_EQ(osoitin(2), 4);
  // With no rows there is no highest key to build on, and the numbering starts from 1.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM KALKKI"));
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
  EXPECT_EQ(avain, 1);
  EXPECT_EQ(rivit(), QStringList{"1:1"});
}

TEST_F(Kalkitussuunnitelma, DeleteWithoutAPlanLeavesTheTableAndClearsThePointer) {
  // Parcel 1 points to a key that no lime row has, and the one row there is belongs to parcel 2.
  // Deleting must go by the parcel, leave row 5 alone and still clear the stray pointer.
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES (5, 2);"
                              "UPDATE LOHKOT SET fKeyKalSu=7 WHERE keyLohko=1"));
  tLohko lohko;
  lohko.keyLohko = 1;
  EXPECT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_EQ(rivit(), QStringList{"5:2"});
  EXPECT_EQ(osoitin(1), 0);
  // Nothing to delete is not a failure: the call answers true for an unknown parcel as well.
  lohko.keyLohko = 42;  // no such parcel either
  EXPECT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_EQ(rivit(), QStringList{"5:2"});
}

TEST_F(Kalkitussuunnitelma, StoreForAMissingParcelLeavesNoRow) {
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES (1, 2)"));
  taytaSuunnitelma();
  test::MessageScript script;
  script.then(ui::Ok);
  std::int32_t avain = -1;
  // The lime row could be written, but no parcel 99 exists to point to it. The whole store is then
  // undone, so the table still holds just the row it had before.
  EXPECT_FALSE(TallennaKalkitus(plan.path(), 99, avain));
  // A failed store sets the key to 0 and does not leave the caller's -1, which keeps it apart from
  // real keys, as those start at 1.
  EXPECT_EQ(avain, 0);
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(), kLevyvirhe);
  EXPECT_EQ(rivit(), QStringList{"1:2"});
}

TEST_F(Kalkitussuunnitelma, ReplacingAPlanInTheCallersTransactionIsAllOrNothing) {
  taytaSuunnitelma();
  std::int32_t avain = 0;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
  tLohko lohko;
  lohko.keyLohko = 1;
  test::MessageScript script;
  {
    // The new plan's store fails after the old one was deleted: both go back.
    db::Database d(plan.path());
    // The calls below take the file's path and not this connection, yet their writes belong to
    // this transaction. Leaving the block without a commit takes the delete back too.
    db::Transaction tx(d);
    ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
    // Makes the next write fail, which is the first one of the store. It is set after the delete,
    // so that the delete succeeds, and switched off again before later writes.
    db::testing::failAtWrite(1);
    script.then(ui::Ok);
    EXPECT_FALSE(TallennaKalkitus(plan.path(), 1, avain));
    db::testing::failAtWrite(0);
    EXPECT_EQ(avain, 0);
  }
  ASSERT_EQ(script.count(), 1);
  // The beginning of the message is compared, as more text may follow it when the database reports
  // an error.
  EXPECT_TRUE(script.lastText().startsWith(kLevyvirhe));
  // The old plan is back with its key 1 and the parcel points to it again, so a failed replacement
  // does not cost the user the earlier plan.
  EXPECT_EQ(rivit(), QStringList{"1:1"});
  EXPECT_EQ(osoitin(1), 1);
  {
    db::Database d(plan.path());
    db::Transaction tx(d);
    ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
    ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
    // The same two steps without a failure. The commit is what makes them last, and the
    // replacement shows in the checks after the block.
    tx.commit();
  }
  EXPECT_EQ(avain, 1);  // the table was empty again when the key was taken
  EXPECT_EQ(rivit(), QStringList{"1:1"});
  EXPECT_EQ(osoitin(1), 1);
}
