// SPDX-License-Identifier: MIT
// The readers over the stored plans, the parcel read with its plan and the
// next-year nutrients of the upgrade module, on one farm whose parcels have
// a plan of each crop group; and the whole way from a new plan to deleted
// parcels.
#include <gtest/gtest.h>

#include <memory>

#include "plandb/Levyvirhe.h"
#include "plandb/State.h"
#include "plandb/basSIIRTO.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Pointer.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// Builds only the opening of the error report, because what follows it varies. The tests therefore
// compare with startsWith.
QString virheraportti(const QString& nimi) {
  return QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") + nimi + QStringLiteral("'. ");
}

// Counts over a connection of its own, so the number comes from the file and not from the
// program's records. The table name is joined into the SQL as it stands, so pass only fixed names.
int taulunRivimaara(const QString& polku, const QString& taulu) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(QStringLiteral("SELECT COUNT(*) FROM ") + taulu);
  return rs.field(0).toInt32();
}

// Five parcels with two samples each: a cereal, a grassland, an other-crops
// and a berry plan this year, and one parcel with only a cereal plan of
// last year.
class FourGroups : public ::testing::Test {
 protected:
  // The store functions take the plan from program-wide records, so each block fills one group's
  // record and then stores it to its parcel. The numbers here are the inputs behind the expected
  // values in the tests below, so changing one means recalculating those.
  void SetUp() override {
    ASSERT_TRUE(TallennaTilatiedot(plan.path(), QStringLiteral("Koetila"),
                                   QStringLiteral("123456789"), 1, 2, QStringLiteral("2024")));
    // The keys come back from the store and are kept in the fixture, so no test depends on
    // particular key values. The areas differ, which lets the kilogram totals tell the parcels
    // apart.
    vilja = lisaaLohko("Kotipelto", "1-A", 2.5f);
    nurmi = lisaaLohko("Niitty", "2", 4);
    muut = lisaaLohko("Perunamaa", "3", 1.5f);
    marja = lisaaLohko("Mansikkamaa", "4", 0.5f);
    kesanto = lisaaLohko("Kesanto", "5", 3);

    tViljaSuunnitelma& v = gViljaSuunnitelma;
    v.txtKasvilaji = QStringLiteral("Ohra");
    // On 2.5 hectares this gives 400 * 2.5 = 1000 kg of fertilizer 3 at application 1 and 100 *
    // 2.5 = 250 kg of fertilizer 5 at application 2.
    v.lanInd = 3, v.lanKg = 400, v.syysvilInd = 5, v.syysvilKg = 100;
    // The signs are mixed on purpose. The readers turn them round, so 10 is read as -10 and -2 as
    // 2.
    v.edVuodenN = 10, v.edVuodenP = -2, v.edVuodenK = 5, v.edVuodenEuN = 8, v.edVuodenEuP = 1;
    v.seurVuodenN = -12, v.seurVuodenP = -3, v.seurVuodenK = -4;
    v.seurVuodenEuN = -11, v.seurVuodenEuP = -2;
    // A type other than 0 is what brings the row into the refinement list. The grassland plan
    // below sets none and is absent from it.
    v.iNTarkennuksenTyyppi = 1, v.dNAnalyysi = 3.5,
    v.sNAnalyysinSelite = QStringLiteral("Normaali");
    v.iNtarkennusKg = 20, v.iEuNtarkennusKg = 15;
    v.siemenenKaytto = 1;
    // The seed lives in a record of its own and is stored along with the cereal plan; a later read
    // of this parcel must bring it back.
    gSiemenSuunnitelma.lajike0 = QStringLiteral("Vilde");
    gSiemenSuunnitelma.kgHa0 = 200;
    tallenna(kVilja, vilja);

    tNurmiSuunnitelma& n = gNurmiSuunnitelma;
    n.txtKasvilaji = QStringLiteral("Timotei");
    // On 4 hectares application 1 comes to 200 * 4 = 800 kg. Application 2 is 150 * 4 = 600 kg,
    // and the supplementary 50 * 4 = 200 kg raises it to 800 kg.
    n.lan1Ind = 3, n.lan1Kg = 200, n.lan2Ind = 7, n.lan2Kg = 150;
    n.lan3Ind = 0, n.lan3Kg = 100;                     // no fertilizer: nothing
    n.lan4Ind = 7, n.lan4Kg = 50, n.lan4Kerralle = 2;  // joins application 2
    n.txtEdVuodenKorjausN = 6, n.txtEdVuodenKorjausP = 1, n.txtEdVuodenKorjausK = -3;
    n.txtEdVuodenEuKorjausN = 5, n.txtEdVuodenEuKorjausP = 2;
    n.txtSeurVuodenN = -20, n.txtSeurVuodenP = -2, n.txtSeurVuodenK = -8;
    n.lblSeurVuodenEuN = -18, n.lblSeurVuodenEuP = -1;
    n.lannanKaytto = 1;
    clsLanta lanta;
    lanta.maara = 30;
    lanta.lantanimi = QStringLiteral("Naudan lietelanta");
    // The manure goes into the program-wide list before the store, which saves it with the
    // grassland plan.
    gLannat.LisaaLanta(lanta);
    tallenna(kNurmi, nurmi);

    tMuutSuunnitelma& m = gMuutSuunnitelma;
    m.txtKasvilaji = QStringLiteral("Peruna");
    m.lanInd = 3, m.lanKg = 0;  // no kilograms: nothing
    // This is the only application of the parcel that counts: 300 * 1.5 = 450 kg, given at
    // application 2 although the first one is empty.
    m.lan2Ind = 9, m.lan2Kg = 300;
    m.iNTarkennuksenTyyppi = 2, m.sNAnalyysinSelite = QStringLiteral("Analyysi viipyy");
    m.iNtarkennusKg = 10, m.iEuNtarkennusKg = 10;
    m.txtEdVuodenKorjausN = 4, m.txtEdVuodenKorjausP = -1, m.txtEdVuodenKorjausK = 2;
    m.txtEdVuodenEuKorjausN = 3, m.txtEdVuodenEuKorjausP = 0;
    m.txtSeurVuodenN = -5, m.txtSeurVuodenP = 0, m.txtSeurVuodenK = -30;
    m.lblSeurVuodenEuN = -4, m.lblSeurVuodenEuP = 0;
    tallenna(kMuut, muut);

    tMarjaSuunnitelma& b = gMarjaSuunnitelma;
    b.txtKasvinNimi = berryCropName(QStringLiteral("Mansikka, niukka N"));
    // On half a hectare this is 50 kg at application 1. The 40 kg per hectare of the supplementary
    // fertilizer adds 20 kg to the total alone, which makes 70 kg in all.
    b.lan1Ind = 9, b.lan1Kg = 100;
    b.lan2Ind = 0, b.lan2Kg = 80;                      // no fertilizer: nothing
    b.lan4Ind = 9, b.lan4Kg = 40, b.lan4Kerralle = 0;  // at no application
    // Only the summer fields are set and the spring type stays 0, so the list has to look at both
    // types before it leaves a berry row out.
    b.iNTarkennuksenTyyppiKesa = 3, b.dNAnalyysiKesa = 2.25;
    b.sNAnalyysinSeliteKesa = QStringLiteral("Kesä"), b.iNtarkennusKgKesa = 12;
    b.iEuNtarkennusKgKesa = 9;
    // Takes the amounts as positive numbers and stores them negated: 12 is found as -12 in the
    // record and comes out of the readers as 12 again.
    setBerryCarryOver(b, 12, 3, 4);
    b.txtEdVuodenKorjausK = 7, b.txtEdVuodenEuKorjausN = 6, b.txtEdVuodenEuKorjausP = 2;
    tallenna(kMarja, marja);

    // Last year's plan: linked as such, counted by the refinement list only.
    gViljaSuunnitelma = {};
    // The record is emptied first so that nothing of the cereal plan stored above gets into this
    // one. The 300 kg per hectare set below must stay out of the fertilizer amounts, which cover
    // this year's plans only.
    gViljaSuunnitelma.iNTarkennuksenTyyppi = 3;
    gViljaSuunnitelma.iNtarkennusKg = -10;
    gViljaSuunnitelma.lanInd = 3, gViljaSuunnitelma.lanKg = 300;
    ASSERT_TRUE(TallennaLohkonSuunnitelma(QStringLiteral("EDELL"), plan.path(), kVilja, kesanto));
    // Clears what the setup left in the program-wide records, so that a test cannot pass on values
    // that were not read from the file.
    planState().reset();
  }

  // Adds a parcel through the program-wide parcel record and sample list and returns the key the
  // store gave it.
  std::int32_t lisaaLohko(const char* nimi, const char* tunnus, float ala) {
    gLohko = {};
    gLohko.Lohko = QString::fromUtf8(nimi);
    // The two trailing blanks check that the identifier is trimmed when it is joined to the name,
    // as in "Kotipelto, 1-A".
    gLohko.kasvuLohTunnus = QString::fromUtf8(tunnus) + QStringLiteral("  ");
    gLohko.Pala = ala;
    // The parcel starts with no crop group. Storing its plan puts the group's table name here,
    // which the tests later find as "VILJA" and so on.
    gLohko.tauluTamaVuosi = kUusi;
    // The list is shared by the whole program. Without this the samples of the parcel added before
    // would be stored for this one too.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    for (int i = 1; i <= 2; ++i) {
      auto n = std::make_shared<clsViljavuusnayte>();
      n->naytNroLohkolla = i;
      n->naytOnPaanayte = i == 1;
      n->naytMaalaji = QStringLiteral("HtS, hietasavi");
      gLohkonNaytteet.LisaaNayte(n);
    }
    std::int32_t avain = 0;
    // EXPECT is needed here, since the ASSERT macros return without a value and cannot be used in
    // a function that returns the key.
    EXPECT_TRUE(LisaaLohkoNaytteineen(plan.path(), avain));
    return avain;
  }

  // A failed ASSERT in here ends only this helper and not SetUp, which goes on with the next plan
  // while the test is already marked as failed.
  void tallenna(const QString& koodi, std::int32_t lohko) {
    ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), koodi, lohko));
    // Empties the manure list after every store, or the grassland's manure would still be there
    // when the next group's plan is stored.
    gLannat.PoistaKaikkiLannat();
  }

  test::TempPlan plan;
  std::int32_t vilja = 0, nurmi = 0, muut = 0, marja = 0, kesanto = 0;
};

// The outputs of a reader in one comparable value. The -1 defaults show what a reader left
// untouched: a field that is still -1 was not written, while 0 was.
struct Ravinteet {
  double ala = -1;
  std::int32_t n = -1, p = -1, k = -1, ympN = -1, ympP = -1;
  bool operator==(const Ravinteet&) const = default;
};

// Runs either of the two readers that share this signature and checks its answer. The outputs are
// returned even after a failure, so the caller can check that they did not change.
template <class F>
Ravinteet lue(F lukija, const QString& polku, std::int32_t lohko, bool odotettu = true) {
  Ravinteet r;
  EXPECT_EQ(lukija(polku, lohko, r.ala, r.n, r.p, r.k, r.ympN, r.ympP), odotettu);
  return r;
}

// GoogleTest finds this by the namespace of its argument, so it has to stand beside Ravinteet.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Ravinteet& r, std::ostream* os) {
  *os << r.ala << ": " << r.n << ", " << r.p << ", " << r.k << ", " << r.ympN << ", " << r.ympP;
}

}  // namespace

namespace ralvo {
// These two printers are in ralvo and not in the unnamed namespace above, because the lookup goes
// by the namespace of the printed type.
void PrintTo(const clsLannoitteenKaytto& k, std::ostream* os) {
  *os << k.lLohkonAvainLevylla << " " << k.sLohkonNimi.toStdString() << " #"
      << k.lLannoitteenIndeksi << " " << k.dLannoitteenKayttoKg << " = " << k.dLanKgHaLevitys1
      << " + " << k.dLanKgHaLevitys2 << " + " << k.dLanKgHaLevitys3;
}
void PrintTo(const clsNTarkennus& t, std::ostream* os) {
  *os << t.lLohkonAvain << ": " << t.iNTarkennuksenTyyppi << " " << t.iNtarkennusKg << " / "
      << t.iNTarkennuksenTyyppiMarjatKesa << " " << t.iNtarkennusKgMarjatKesa;
}
}  // namespace ralvo

TEST_F(FourGroups, CarryOverReadersGiveTheStoredValuesNegated) {
  struct Tapaus {
    const char* ryhma;
    std::int32_t lohko;
    Ravinteet edVuosi, seurVuosi;
  };
  // Each value set is the area followed by N, P, K and the support-limit N and P. The cereal's
  // stored -12, -3, -4, -11 and -2 are thus expected as 12, 3, 4, 11 and 2.
  const Tapaus tapaukset[] = {
      {"VILJA", vilja, {2.5, -10, 2, -5, -8, -1}, {2.5, 12, 3, 4, 11, 2}},
      {"NURMI", nurmi, {4, -6, -1, 3, -5, -2}, {4, 20, 2, 8, 18, 1}},
      {"MUUT ", muut, {1.5, -4, 1, -2, -3, 0}, {1.5, 5, 0, 30, 4, 0}},
      // No recommendation-side N and P corrections in a berry row; its
      // support-limit carry-over repeats N and P.
      {"MARJA", marja, {0.5, 0, 0, -7, -6, -2}, {0.5, 12, 3, 4, 12, 3}},
  };
  test::MessageScript eiViesteja;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.ryhma);
    // The berry row is expected to give 0 for N. A reader that took this field from the record
    // would answer -99 instead.
    gMarjaSuunnitelma.txtEdVuodenKorjausN = 99;  // another plan's, never given out
    EXPECT_EQ(lue(LueEdVuodenKorjaukset, plan.path(), t.lohko), t.edVuosi);
    EXPECT_EQ(lue(LueSiirtyvatRavinteet, plan.path(), t.lohko), t.seurVuosi);
    // Reading the nutrients also makes the parcel the current one in the program-wide record, a
    // side effect that callers must reckon with.
    EXPECT_EQ(gLohko.keyLohko, t.lohko);
    EXPECT_EQ(gLohko.tauluTamaVuosi, QString::fromLatin1(t.ryhma));
  }
  // The reads leave the parcel's plan in the records.
  EXPECT_EQ(gMarjaSuunnitelma.txtKasvinNimi, QStringLiteral("Mansikka (niukka N)"));
  // Only the records matter from here on, so the returned values are dropped. The loop ended with
  // the berry parcel, so the grassland and cereal records have to be loaded again.
  lue(LueSiirtyvatRavinteet, plan.path(), nurmi);
  EXPECT_EQ(gNurmiSuunnitelma.txtKasvilaji, QStringLiteral("Timotei"));
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 1);
  EXPECT_EQ(gLannat.HaeLanta(1)->maara, 30);
  lue(LueEdVuodenKorjaukset, plan.path(), vilja);
  EXPECT_EQ(gSiemenSuunnitelma.lajike0.trimmed(), QStringLiteral("Vilde"));
  EXPECT_EQ(eiViesteja.count(), 0);
}

TEST_F(FourGroups, ParcelWithoutAPlanThisYear) {
  test::MessageScript script;
  script.acceptAll();
  // Both readers answer no after the load's box, the outputs unchanged.
  EXPECT_EQ(lue(LueEdVuodenKorjaukset, plan.path(), kesanto, false), Ravinteet{});
  EXPECT_EQ(lue(LueSiirtyvatRavinteet, plan.path(), kesanto, false), Ravinteet{});
  // One box for each reader, with the bare first line and no error number, since a missing plan is
  // not an engine error.
  EXPECT_EQ(script.texts(), (QStringList{kLevyvirhe, kLevyvirhe}));
  // A parcel that is not there: the parcel reader's own report.
  script.clear();
  EXPECT_EQ(lue(LueSiirtyvatRavinteet, plan.path(), 99, false), Ravinteet{});
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().startsWith(virheraportti("Lohkon tietojen lukeminen")));
}

TEST_F(FourGroups, NRefinementsOfEveryRowInTableOrder) {
  // Starts with three blank entries, so a reader that only appended would return seven instead of
  // four.
  std::vector<clsNTarkennus> tarkennukset(3);  // replaced, not added to
  test::MessageScript eiViesteja;
  ASSERT_TRUE(LueNTarkennukset(plan.path(), tarkennukset));
  // After the parcel key come the type, analysis, text, kilograms and support-limit kilograms of
  // the refinement, then the same five for the berry summer refinement.
  clsNTarkennus v{vilja, 1, 3.5, QStringLiteral("Normaali"), 20, 15, 0, 0, {}, 0, 0};
  clsNTarkennus edell{kesanto, 3, 0, {}, -10, 0, 0, 0, {}, 0, 0};  // last year's row counts too
  clsNTarkennus m{muut, 2, 0, QStringLiteral("Analyysi viipyy"), 10, 10, 0, 0, {}, 0, 0};
  // Only a summer refinement: one object, its spring type 0.
  clsNTarkennus b{marja, 0, 0, {}, 0, 0, 3, 2.25, QStringLiteral("Kesä"), 12, 9};
  // The order is that of the tables, cereal, other crops and berries, and not that of the parcel
  // keys: kesanto was added last but comes second.
  EXPECT_EQ(tarkennukset, (std::vector<clsNTarkennus>{v, edell, m, b}));

  // A berry row with both refinements gives them in one object.
  test::rawSql(plan.path(), QStringLiteral("UPDATE MARJA SET iNTarkennuksenTyyppi = 1, "
                                           "iNtarkennusKg = 5"));
  ASSERT_TRUE(LueNTarkennukset(plan.path(), tarkennukset));
  b.iNTarkennuksenTyyppi = 1, b.iNtarkennusKg = 5;
  EXPECT_EQ(tarkennukset, (std::vector<clsNTarkennus>{v, edell, m, b}));
}

TEST_F(FourGroups, FertilizerAmountsByParcelAndApplication) {
  std::vector<clsLannoitteenKaytto> kaytot(2);
  test::MessageScript eiViesteja;
  ASSERT_TRUE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
  // Each row has the parcel key, its name, the fertilizer index, the total kilograms and then the
  // kilograms at applications 1, 2 and 3. These are amounts for the whole parcel, not per hectare.
  const std::vector<clsLannoitteenKaytto> odotettu = {
      {vilja, "Kotipelto, 1-A", 3, 1000, 1000, 0, 0},
      {vilja, "Kotipelto, 1-A", 5, 250, 0, 250, 0},
      {nurmi, "Niitty, 2", 3, 800, 800, 0, 0},
      // The supplementary fertilizer is fertilizer 2 again, at application 2.
      {nurmi, "Niitty, 2", 7, 800, 0, 800, 0},
      {muut, "Perunamaa, 3", 9, 450, 0, 450, 0},
      // At no application: in the total only.
      {marja, "Mansikkamaa, 4", 9, 70, 50, 0, 0},
  };
  EXPECT_EQ(kaytot, odotettu);
  // The hourglass shown during the calculation must be gone when it returns.
  EXPECT_FALSE(ui::hourglassShown());
}

TEST(Readers, EmptyPlanTablesGiveEmptyLists) {
  test::TempPlan plan;
  // Both lists start with one entry, so the checks below show that an empty result also clears
  // what the caller passed in.
  std::vector<clsNTarkennus> tarkennukset(1);
  std::vector<clsLannoitteenKaytto> kaytot(1);
  test::MessageScript eiViesteja;
  EXPECT_TRUE(LueNTarkennukset(plan.path(), tarkennukset));
  EXPECT_TRUE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
  EXPECT_TRUE(tarkennukset.empty());
  EXPECT_TRUE(kaytot.empty());
}

TEST_F(FourGroups, AFailedListReportsAndKeepsWhatWasMade) {
  // One update breaks both lists at the grassland table. The cereal table is read before it, so
  // its rows are already in the list when the Null stops the reading.
  test::rawSql(plan.path(), QStringLiteral("UPDATE NURMI SET iNTarkennuksenTyyppi = NULL, "
                                           "lan1Kg = NULL"));
  test::MessageScript script;
  script.acceptAll();
  std::vector<clsNTarkennus> tarkennukset;
  EXPECT_FALSE(LueNTarkennukset(plan.path(), tarkennukset));
  EXPECT_EQ(tarkennukset.size(), 2u);  // the cereal rows
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().startsWith(virheraportti("Lue suunnitelmien N-tarkennukset.")));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("Virheen numero:  94")));

  std::vector<clsLannoitteenKaytto> kaytot;
  EXPECT_FALSE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
  // These are the rows of fertilizers 3 and 5. The list is left partly filled, so a caller has to
  // look at the return value and not at the size.
  EXPECT_EQ(kaytot.size(), 2u);  // the cereal parcel's
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.lastText().startsWith(virheraportti("Lannoitemäärät lohkoittain")));
  // The hourglass must be taken down on the failure path as well, or it would stay on after the
  // report.
  EXPECT_FALSE(ui::hourglassShown());

  // A file that is not there.
  EXPECT_FALSE(LaskeLannoitemaaratLohkoittain(plan.folder() + QStringLiteral("/ei.s90"), kaytot));
  EXPECT_TRUE(kaytot.empty());
  EXPECT_EQ(script.count(), 3);
}

TEST_F(FourGroups, ParcelWithItsPlanLoadsThePlanOfThisYearWhateverTheYearCode) {
  test::MessageScript script;
  script.acceptAll();
  // The parcel has no plan of last year, so finding Peruna shows that the year code does not
  // choose the plan.
  ASSERT_TRUE(LueLohkoJaSuunnitelma(QStringLiteral("EDELL"), plan.path(), muut));
  EXPECT_EQ(gLohko.keyLohko, muut);
  EXPECT_EQ(gMuutSuunnitelma.txtKasvilaji, QStringLiteral("Peruna"));
  EXPECT_EQ(script.count(), 0);

  // No plan this year, even after an earlier error: the box's first line only.
  setCurrentError(3043, QStringLiteral("Levyvirhe"));
  EXPECT_FALSE(LueLohkoJaSuunnitelma(kUusi, plan.path(), kesanto));
  EXPECT_EQ(script.texts(), QStringList{kLevyvirhe});

  // The linked row is gone.
  script.clear();
  // The parcel still has its link to the berry row, so this tests a link that leads nowhere and
  // not a parcel without one.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM MARJA"));
  EXPECT_FALSE(LueLohkoJaSuunnitelma(kUusi, plan.path(), marja));
  EXPECT_EQ(script.texts(), QStringList{kLevyvirhe});

  // No such parcel: the parcel reader's report, then the box.
  script.clear();
  EXPECT_FALSE(LueLohkoJaSuunnitelma(kUusi, plan.path(), 99));
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.texts()[0].startsWith(virheraportti("Lohkon tietojen lukeminen")));
  EXPECT_EQ(script.texts()[1], kLevyvirhe);

  // A plan row the reader cannot read: the box with the engine's error.
  script.clear();
  test::rawSql(plan.path(), QStringLiteral("UPDATE NURMI SET lan1Nimi = NULL"));
  EXPECT_FALSE(LueLohkoJaSuunnitelma(kUusi, plan.path(), nurmi));
  ASSERT_EQ(script.count(), 1);
  // With an engine error the box gets a second part after a carriage return, unlike the bare first
  // line expected in the cases above.
  EXPECT_TRUE(script.lastText().startsWith(kLevyvirhe + QStringLiteral("\rVirhe nro.  94. ")));
}

TEST_F(FourGroups, NextYearNutrientsStraightFromTheCropTable) {
  struct Tapaus {
    QString vuosi;
    std::int32_t lohko;
    Ravinteet odotettu;
    bool onnistuu;
  };
  const QString tamaVuosi = QStringLiteral("Tama vuosi");
  // Gives last year's row carry-over values of its own, expected back as 7 and 6. The WHERE keeps
  // this year's cereal row, which the first case reads, as it was.
  test::rawSql(plan.path(), QStringLiteral("UPDATE VILJA SET seurVuodenN = -7, seurVuodenEuP = "
                                           "-6 WHERE mikaVuosi = 'EDELL'"));
  // The area is -1 throughout because this function has no output for it. On failure the nutrients
  // become 0, whereas the other two readers leave their outputs unchanged.
  const Tapaus tapaukset[] = {
      {tamaVuosi, vilja, {-1, 12, 3, 4, 11, 2}, true},
      {tamaVuosi, nurmi, {-1, 20, 2, 8, 18, 1}, true},
      {tamaVuosi, marja, {-1, 12, 3, 4, 12, 3}, true},
      {QStringLiteral("Ed. vuosi"), kesanto, {-1, 7, 0, 0, 0, 6}, true},
      // No plan of that year, no such parcel: zeros after the warning.
      {tamaVuosi, kesanto, {-1, 0, 0, 0, 0, 0}, false},
      {QStringLiteral("Ed. vuosi"), vilja, {-1, 0, 0, 0, 0, 0}, false},
      {tamaVuosi, 99, {-1, 0, 0, 0, 0, 0}, false},
  };
  for (const Tapaus& t : tapaukset) {
    test::MessageScript script;
    script.acceptAll();
    Ravinteet r;
    // Starts as the opposite of the expected answer, so the check fails if the function does not
    // set the flag itself.
    bool onnistui = !t.onnistuu;
    LueSeuraavanVuodenRavinteet(plan.path(), t.vuosi, t.lohko, r.n, r.p, r.k, r.ympN, r.ympP,
                                onnistui);
    EXPECT_EQ(r, t.odotettu) << t.lohko;
    EXPECT_EQ(onnistui, t.onnistuu) << t.lohko;
    if (t.onnistuu) {
      EXPECT_EQ(script.count(), 0);
    } else {
      ASSERT_EQ(script.count(), 1);
      EXPECT_EQ(script.lastText(), seuraavanVuodenVaroitus());
      EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
    }
  }
  // Spells the text out once, since the comparison in the loop uses the program's own function and
  // would accept any wording.
  EXPECT_EQ(seuraavanVuodenVaroitus(),
            QStringLiteral("Levyvirhe ed. vuoden ravinteita luettaessa. Ed. vuoden ravinteet "
                           "siirretään 0:na. Korjaa arvot suunnitelmassa käsin."));
}

// A new plan from the template with its farm, parcels with samples and one
// plan of each group, read back by every reader the way the plan window and
// the other windows read them, then the parcels deleted with all they had.
TEST_F(FourGroups, EndToEnd) {
  test::MessageScript eiViesteja;
  QString tila, vuosi;
  LueTilanTunnistetiedot(plan.path(), tila, vuosi);
  EXPECT_EQ(tila.trimmed(), QStringLiteral("Koetila"));

  struct Lohko {
    std::int32_t avain;
    QString ryhma;
  };
  for (const Lohko& l :
       {Lohko{vilja, kVilja}, Lohko{nurmi, kNurmi}, Lohko{muut, kMuut}, Lohko{marja, kMarja}}) {
    // Empties the records before each parcel, so the plan and samples found afterwards come from
    // this round's reads.
    planState().reset();
    ASSERT_TRUE(LueLohkoJaSuunnitelma(kUusi, plan.path(), l.avain));
    EXPECT_EQ(gLohko.tauluTamaVuosi, l.ryhma);
    ASSERT_TRUE(LueLohkonNaytteet(plan.path(), l.avain));
    EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 2);
    // The plan window reads the rows directly by the parcel's link too.
    ASSERT_TRUE(readCropPlan(plan.path(), gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi));
  }
  EXPECT_EQ(gMarjaSuunnitelma.fKeyLohko, marja);
  // The record holds the stored sign, -12; only the nutrient readers turn it into 12.
  EXPECT_EQ(gMarjaSuunnitelma.txtSeurVuodenN, -12);

  Ravinteet r;
  EXPECT_TRUE(LueEdVuodenKorjaukset(plan.path(), nurmi, r.ala, r.n, r.p, r.k, r.ympN, r.ympP));
  EXPECT_TRUE(LueSiirtyvatRavinteet(plan.path(), muut, r.ala, r.n, r.p, r.k, r.ympN, r.ympP));
  std::vector<clsNTarkennus> tarkennukset;
  std::vector<clsLannoitteenKaytto> kaytot;
  EXPECT_TRUE(LueNTarkennukset(plan.path(), tarkennukset));
  EXPECT_TRUE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
  // Two cereal rows, one of other crops and one of berries; the grassland plan has no refinement.
  EXPECT_EQ(tarkennukset.size(), 4u);
  EXPECT_EQ(kaytot.size(), 6u);

  // Includes the parcel whose only plan is last year's, so the deletion must follow that link as
  // well for VILJA to end up empty.
  for (std::int32_t l : {vilja, nurmi, muut, marja, kesanto})
    ASSERT_TRUE(PoistaLohko(plan.path(), l));
  // Parcels, samples, plans, manure and seed must all go with the parcel, as a row left in any of
  // these tables would belong to nothing.
  for (const char* taulu :
       {"LOHKOT", "NAYTTEET", "KIRJANPITO", "VILJA", "NURMI", "MUUT", "MARJA", "LANTA", "SIEMEN"})
    EXPECT_EQ(taulunRivimaara(plan.path(), QString::fromLatin1(taulu)), 0) << taulu;
  // The lists still hold the rows read above, so this also shows that a read of empty tables
  // clears them.
  EXPECT_TRUE(LueNTarkennukset(plan.path(), tarkennukset));
  EXPECT_TRUE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
  EXPECT_TRUE(tarkennukset.empty());
  EXPECT_TRUE(kaytot.empty());
  EXPECT_EQ(eiViesteja.count(), 0);
}
