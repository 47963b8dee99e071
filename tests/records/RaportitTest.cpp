// SPDX-License-Identifier: MIT
// Nutrient totals, the blank notes form and fertilizers by application.
#include <gtest/gtest.h>

#include "plandb/State.h"
#include "plandb/Tulosterivit.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "records/Raportit.h"
#include "records/Taseet.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

namespace {

// Reads the stored report back, one text for each row with the columns joined by "|". An empty
// separator row therefore reads "|||" with four columns and "||||" with five.
QStringList raporttiYhteenveto(const QString& polku, bool viisi = false) {
  ralvo::db::Database d(polku);
  ralvo::db::Recordset rs = d.openTable(QStringLiteral("YHTEENVETO"));
  QStringList rivit;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList s;
    for (int i = 1; i <= (viisi ? 5 : 4); ++i)
      s << rs.field(QStringLiteral("sarake") + QString::number(i)).toText();
    rivit << s.join('|');
  }
  return rivit;
}

// A fertilizer with its contents in per cent and the kilograms used: 1000 kg at 20 % N is 200 kg
// of N in the report.
ralvo::tLannoite raporttiLannoite(const char* nimi, const char* npk, float n, float p, float k,
                                  float kaytetty) {
  ralvo::tLannoite l;
  l.nimi = QString::fromUtf8(nimi);
  l.NPK = QString::fromUtf8(npk);
  l.n = n, l.p = p, l.k = k, l.kaytetty = kaytetty;
  return l;
}

// A parcel of the plan, with a cereal plan of this year when fertilized.
class RaporttiSuunnitelma : public ::testing::Test {
 protected:
  // The farm's details are stored before the test body adds parcels. A fatal failure here makes
  // gtest skip the body.
  void SetUp() override {
    ASSERT_TRUE(ralvo::TallennaTilatiedot(plan.path(), QStringLiteral("Koetila"),
                                          QStringLiteral("123456789"), 1, 2,
                                          QStringLiteral("2024")));
  }
  // Adds a parcel and returns its key. The values go to LisaaLohko through gLohko, which is reset
  // first so that nothing of the previous parcel or test stays in it.
  std::int32_t lohko(const char* nimi, const char* per, const char* kasvu, float ala) {
    ralvo::gLohko = {};
    ralvo::gLohko.Lohko = QString::fromUtf8(nimi);
    ralvo::gLohko.perLohTunnus = QString::fromUtf8(per);
    ralvo::gLohko.kasvuLohTunnus = QString::fromUtf8(kasvu);
    ralvo::gLohko.Pala = ala;
    ralvo::gLohko.tauluTamaVuosi = ralvo::kUusi;
    std::int32_t avain = 0;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has one to return.
    EXPECT_TRUE(ralvo::LisaaLohko(plan.path(), avain));
    return avain;
  }
  // Stores a plan for a parcel already added. The plan's contents are not an argument: the global
  // plan of the group that koodi names must be filled before the call.
  void suunnitelma(const QString& koodi, std::int32_t avain) {
    ASSERT_TRUE(ralvo::TallennaLohkonSuunnitelma(ralvo::kUusi, plan.path(), koodi, avain));
  }
  // gtest makes a new fixture object for each test, so each one works on a plan of its own. The
  // global parcel, plans and lists are not renewed this way.
  ralvo::test::TempPlan plan;
};

}  // namespace

TEST(RavinteetYhteensa, FertilizersManureAndTotals) {
  ralvo::test::TempPlan plan;
  ralvo::gLannoitteet.push_back(raporttiLannoite("Y-lannos", "20-3-9", 20, 3, 9, 1000));
  // An amount of 0 gets no line, and its contents do not show in the totals.
  ralvo::gLannoitteet.push_back(raporttiLannoite("Ei käytetty", "1-1-1", 1, 1, 1, 0));
  // Kilograms are cut, not rounded: 1234.9 shows as 1234, and 27 % of it, 333.4, as 333.
  ralvo::gLannoitteet.push_back(raporttiLannoite("Typpi", "27-0-0", 27, 0, 0, 1234.9f));
  // Element 0 stays blank and gives no line; the manure under test is element 1.
  ralvo::gLantalajit.resize(2);
  ralvo::tLantalaji& liete = ralvo::gLantalajit[1];
  liete.nimi = QStringLiteral("Lietelanta");
  liete.NPit = 1, liete.PPit = 2, liete.KPit = 0;
  // The contents are per tonne, so the volume is weighed first: 100 m3 at 1050 kg/m3 is 105 t,
  // which gives 105 kg N at 1 kg/t and 210 kg P at 2 kg/t.
  liete.kgM3 = 1050, liete.pitOnKgPerTonni = true, liete.kaytettyM3 = 100;
  ASSERT_TRUE(ralvo::TeeRavinteetYhteensa(plan.path()));
  // No parcel is planned: no average line.
  EXPECT_EQ(raporttiYhteenveto(plan.path()),
            (QStringList{QStringLiteral("Y-lannos 20-3-9     , 1000 kg| 200| 30| 90"),
                         QStringLiteral("Typpi 27-0-0     , 1234 kg| 333| 0| 0"),
                         QStringLiteral("** Lannoitteet yhteensä| 533| 30| 90"),
                         QStringLiteral("|||"), QStringLiteral("Lietelanta,  100 m3| 105| 210| 0"),
                         QStringLiteral("** Lanta yhteensä| 105| 210| 0"), QStringLiteral("|||"),
                         QStringLiteral("** Kaikki yhteensä:| 638| 240| 90")}));
  // The report leaves the shared list of print rows empty, so the next report does not begin with
  // these.
  EXPECT_TRUE(ralvo::gTulosterivit.empty());
}

// The catalogues' single-precision contents count as the decimals the user
// typed: 1.9 kg/m3 of 130 m3 is 247 kg N, and a 29 % analysis of 100 kg is 29.
TEST(RavinteetYhteensa, SingleValuesCountAsTheDecimalsTheyShow) {
  ralvo::test::TempPlan plan;
  ralvo::gLannoitteet.push_back(raporttiLannoite("Typpi", "29-0-0", 29, 0, 0, 100));
  // The float nearest to 1.9 is slightly below it, so a plain product with 130 would be cut to
  // 246. Real fractions are still cut: 1.9 * 5 = 9.5 gives 9, and 0.29 * 5 = 1.45 gives 1.
  const struct {
    const char* nimi;
    float n, p, k;
    std::int16_t m3;
    const char* rivi;
  } lannat[] = {{"Liete", 1.9f, 2.7f, 0.8f, 130, "Liete,  130 m3| 247| 351| 104"},
                {"Virtsa", 3.6f, 2.7f, 0.8f, 10, "Virtsa,  10 m3| 36| 27| 8"},
                {"Kuivike", 0.8f, 3.6f, 0.29f, 35, "Kuivike,  35 m3| 28| 126| 10"},
                {"Kompost", 3.6f, 0.29f, 1.9f, 5, "Kompost,  5 m3| 18| 1| 9"}};
  ralvo::gLantalajit.resize(1);
  QStringList odotetut{QStringLiteral("Typpi 29-0-0     , 100 kg| 29| 0| 0")};
  for (const auto& l : lannat) {
    ralvo::tLantalaji t;
    t.nimi = QString::fromLatin1(l.nimi);
    // Without pitOnKgPerTonni the contents are per m3, so no volume weight is needed for these
    // types.
    t.NPit = l.n, t.PPit = l.p, t.KPit = l.k, t.kaytettyM3 = l.m3;
    ralvo::gLantalajit.push_back(t);
  }
  ASSERT_TRUE(ralvo::TeeRavinteetYhteensa(plan.path()));
  const QStringList rivit = raporttiYhteenveto(plan.path());
  EXPECT_EQ(rivit.value(0), odotetut[0]);
  // Lines are looked for by content, not by place.
  for (const auto& l : lannat) EXPECT_TRUE(rivit.contains(QLatin1String(l.rivi))) << l.rivi;
  // The N total is 247 + 36 + 28 + 18 = 329. K is 104 + 8 + 10.15 + 9.5 = 131.65 and is cut to
  // 131.
  EXPECT_TRUE(rivit.contains(QStringLiteral("** Lanta yhteensä| 329| 505| 131")))
      << rivit.join(u'\n').toStdString();
}

// A manure line counts what each parcel's entry says: an analysis typed on
// the entry (2.75 against its type's 2.70) is the N the parcel's plan puts on
// the field, and the line's total is the sum of the plans, not the type's
// content times the type's use.
TEST(RavinteetYhteensa, EachManureEntryCountsItsOwnContents) {
  using ralvo::clsColLanta;
  using ralvo::clsLanta;
  ralvo::test::TempPlan plan;
  ralvo::gLantalajit.resize(1);
  ralvo::tLantalaji liete;
  // The key ties the parcels' entries below to this type; they carry the same 4 in keyLantalaji.
  liete.keyLantalaji = 4, liete.nimi = QStringLiteral("Naudan liete");
  liete.NPit = 2.7f, liete.PPit = 0.5f, liete.KPit = 3.1f, liete.kgM3 = 1000;
  const struct {
    float ala;
    std::int16_t m3Ha;
    float n, p, k;
    bool tonneina;
  } merkinnat[] = {
      {7.45f, 30, 2.75f, 0.55f, 3.1f, false},  // the user's own analysis: 223.5 m3
      {2.55f, 25, 2.7f, 0.5f, 3.1f, false},    // keeps its type's: 63.75 m3
      {1.15f, 30, 2.7f, 0.5f, 3.1f, true},     // tonnes at 1000 kg/m3: 34.5 m3
  };
  // The collection of used manures is global. It is emptied before the test so that entries left
  // by another one do not count, and again at the end.
  ralvo::gKaytetytLannat.PoistaKaikkiLannat();
  std::int32_t avain = 1;
  for (const auto& m : merkinnat) {
    clsColLanta lannat;
    clsLanta l;
    // -1 marks an amount in tonnes per hectare, 0 one in cubic metres per hectare.
    l.keyLantalaji = 4, l.maara = m.m3Ha, l.maaranIlmoitustapa = m.tonneina ? -1 : 0;
    l.tilPaino = 1000, l.levitystapa = 1, l.milleLevityskerralle = 1;
    l.pitoisuusN = m.n, l.pitoisuusP = m.p, l.pitoisuusK = m.k;
    lannat.LisaaLanta(l);
    // The entry holds an amount per hectare, so the area goes along with it: 7.45 ha * 30 m3/ha =
    // 223.5 m3.
    ASSERT_TRUE(ralvo::gKaytetytLannat.LisaaLohkonLannat(lannat, avain++, m.ala));
  }
  liete.kaytettyM3 = 322;  // 223.5 + 63.75 + 34.5 = 321.75 m3, as the plan keeps it
  // push_back stores a copy, so the used volume has to be set before this line. That volume is the
  // 322 m3 shown, while the nutrients come from the entries.
  ralvo::gLantalajit.push_back(liete);
  ASSERT_TRUE(ralvo::TeeRavinteetYhteensa(plan.path()));
  // N: 223.5 * 2.75 + 98.25 * 2.7 = 614.625 + 265.275 = 879.9; the type's
  // content times the kept use would say 869. P: 122.925 + 49.125 = 172.05.
  // K: 321.75 * 3.1 = 997.425.
  EXPECT_TRUE(raporttiYhteenveto(plan.path())
                  .contains(QStringLiteral("Naudan liete,  322 m3| 879| 172| 997")))
      << raporttiYhteenveto(plan.path()).join(u'\n').toStdString();
  ralvo::gKaytetytLannat.PoistaKaikkiLannat();
}

// A type whose contents are per tonne: each entry's m3 is weighed by the
// entry's own volume weight, the one its amount in tonnes was turned into m3
// by, never its type's.
TEST(RavinteetYhteensa, AnEntryWeighsItsM3ByItsOwnVolumeWeight) {
  using ralvo::clsColLanta;
  using ralvo::clsLanta;
  ralvo::test::TempPlan plan;
  ralvo::gLantalajit.resize(1);
  ralvo::tLantalaji kuiva;
  kuiva.keyLantalaji = 6, kuiva.nimi = QStringLiteral("Kuivalanta");
  // The type's own weight, 1000 kg/m3, differs from both entries' weights, so using it by mistake
  // would change the result.
  kuiva.NPit = 5, kuiva.PPit = 1, kuiva.KPit = 4, kuiva.kgM3 = 1000, kuiva.pitOnKgPerTonni = true;
  // By their own weights the entries are 60 t and 24 t, together 84 t. At 5 kg N per tonne that is
  // 420 kg.
  const struct {
    std::int16_t maara;
    bool tonneina;
    std::int16_t tilPaino;
  } merkinnat[] = {
      {30, true, 800},   // 2 ha x 30 t = 60 t, 75 m3
      {20, false, 600},  // 2 ha x 20 m3 = 40 m3, 24 t
  };
  ralvo::gKaytetytLannat.PoistaKaikkiLannat();
  std::int32_t avain = 1;
  for (const auto& m : merkinnat) {
    clsColLanta lannat;
    clsLanta l;
    l.keyLantalaji = 6, l.maara = m.maara, l.maaranIlmoitustapa = m.tonneina ? -1 : 0;
    l.tilPaino = m.tilPaino, l.levitystapa = 1, l.milleLevityskerralle = 1;
    l.pitoisuusN = 5, l.pitoisuusP = 1, l.pitoisuusK = 4;
    lannat.LisaaLanta(l);
    ASSERT_TRUE(ralvo::gKaytetytLannat.LisaaLohkonLannat(lannat, avain++, 2));
  }
  // The volume shown on the line: 75 m3 from the entry in tonnes and 40 m3 from the other.
  kuiva.kaytettyM3 = 115;
  ralvo::gLantalajit.push_back(kuiva);
  ASSERT_TRUE(ralvo::TeeRavinteetYhteensa(plan.path()));
  // 84 t: N 420, P 84, K 336; the type's weight would make them 115 t.
  EXPECT_TRUE(
      raporttiYhteenveto(plan.path()).contains(QStringLiteral("Kuivalanta,  115 m3| 420| 84| 336")))
      << raporttiYhteenveto(plan.path()).join(u'\n').toStdString();
  ralvo::gKaytetytLannat.PoistaKaikkiLannat();
}

TEST(RavinteetYhteensa, NothingUsedWarnsAndStoresNothing) {
  ralvo::test::TempPlan plan;
  ralvo::gLannoitteet.push_back(raporttiLannoite("Y-lannos", "20-3-9", 20, 3, 9, 0));
  // The script answers the message box in place of a user and keeps its text, so it has to be
  // there before the report is made.
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  EXPECT_FALSE(ralvo::TeeRavinteetYhteensa(plan.path()));
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("Suunnitelmassa ei ole tulostettavia rivejä.")});
  // The refusal comes before anything is stored: the table has no rows, not even total lines of
  // zeros.
  EXPECT_TRUE(raporttiYhteenveto(plan.path()).isEmpty());
}

// The crop column has three sources: a cereal plan gives its crop name, a grass plan with
// production form 1 gives "laidun", and a parcel without a plan gives "?".
TEST_F(RaporttiSuunnitelma, NotesFormCropTextsAndWritingRoom) {
  const std::int32_t ohra = lohko("Kotipelto", "123", "A", 2.5f);
  ralvo::gViljaSuunnitelma.txtKasvilaji = QStringLiteral("Ohra");
  suunnitelma(ralvo::kVilja, ohra);
  const std::int32_t laidun = lohko("Niitty", "124", "B", 1);
  ralvo::gNurmiSuunnitelma.optTuotantomuoto = 1;
  suunnitelma(ralvo::kNurmi, laidun);
  lohko("Kesanto", "125", "C", 0.333f);
  // The 3 is the room for writing: it comes back as three carriage returns in the fourth column.
  ASSERT_TRUE(ralvo::TeeTyhjaMuistiinpanolomake(plan.path(), 3));
  EXPECT_EQ(raporttiYhteenveto(plan.path()),
            (QStringList{QStringLiteral("Kotipelto: 2,50 ha|123 A|Ohra|\r\r\r"),
                         QStringLiteral("Niitty: 1,00 ha|124 B|laidun|\r\r\r"),
                         QStringLiteral("Kesanto: 0,33 ha|125 C|?|\r\r\r")}));
}

TEST_F(RaporttiSuunnitelma, FertilizersByApplicationRoundHalfUp) {
  // lanInd is an index into this list. The plans below use 3, so the list needs four elements, the
  // first three left blank.
  ralvo::gLannoitteet.resize(4);
  ralvo::gLannoitteet[3] = raporttiLannoite("Y-lannos", "20-3-9", 20, 3, 9, 0);
  for (const char* nimi : {"A", "B"}) {
    // At 100 kg/ha, 0.125 ha takes 12.5 kg, shown as 13, and 0.124 ha takes 12.4 kg, shown as 12.
    // The total of 24.9 shows as 25.
    const std::int32_t avain = lohko(nimi, "1", nimi, nimi[0] == 'A' ? 0.125f : 0.124f);
    // The global plan is reset for each parcel, so that just the fertilizer index and the amount
    // are set.
    ralvo::gViljaSuunnitelma = {};
    ralvo::gViljaSuunnitelma.lanInd = 3, ralvo::gViljaSuunnitelma.lanKg = 100;
    suunnitelma(ralvo::kVilja, avain);
  }
  ASSERT_TRUE(ralvo::TeeLannoitteetLevityskerroittain(plan.path()));
  EXPECT_EQ(raporttiYhteenveto(plan.path(), true),
            (QStringList{QStringLiteral("Y-lannos   20-3-9|25|25|0|0"),
                         QStringLiteral("       - A, A|13|13|0|0"),
                         QStringLiteral("       - B, B|12|12|0|0"), QStringLiteral("||||"),
                         QStringLiteral("*** KAIKKI LANNOITTEET YHTEENSÄ ***|25|25|0|0")}));
  EXPECT_TRUE(ralvo::gTulosterivit5.empty());
}

TEST_F(RaporttiSuunnitelma, ThisYearsBalanceLeavesTheShownParcelAlone) {
  const std::int32_t avain = lohko("Kotipelto", "123", "A", 2);
  // The text shows these values with the sign turned: -11 becomes +11, 2 becomes -2 and -4 becomes
  // +4.
  ralvo::gViljaSuunnitelma.seurVuodenEuN = -11, ralvo::gViljaSuunnitelma.seurVuodenEuP = 2;
  ralvo::gViljaSuunnitelma.seurVuodenK = -4;
  suunnitelma(ralvo::kVilja, avain);
  // The globals now hold another parcel, as if it were on show. The figures expected below can
  // then only come from the stored plan.
  ralvo::gLohko = {};
  ralvo::gLohko.Lohko = QStringLiteral("Näytetty");
  ralvo::gViljaSuunnitelma = {};
  QString t;
  ralvo::LaskeValittujenTase(plan.path(), {avain}, t, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("123 A / Kotipelto; 2,00 ha / N= +11,  P= -2,  K= +4")))
      << t.toStdString();
  EXPECT_EQ(ralvo::gLohko.Lohko.trimmed(), QStringLiteral("Näytetty"));
  // The stored plan has -11 here. A 0 shows that reading it for the calculation did not leave it
  // in the global plan.
  EXPECT_EQ(ralvo::gViljaSuunnitelma.seurVuodenEuN, 0);
}
