// SPDX-License-Identifier: MIT
// Each crop group's plan sheet against its planning window: the N, P and K
// limits the sheet prints are the ones the window works to, with the
// manure-P exception in use and without it.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "cropforms/berries/MarjaTila.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/report/Job.h"
#include "rules/LANNOITA_taulukot.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/StoredPlanParts.h"
#include "support/TestFiles.h"

namespace ralvo {
namespace {

using test::ReportPlan;

void nayte(const QString& p) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, true, e, e, 0,
                                    QStringLiteral("m, multava"),
                                    QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e, p,
                                    e, QStringLiteral("Tyydyttävä"), e, e, e, e, e, e, e, e, e, e);
}

// Slurry in spring (application 1) bringing N 30 and P 11.
void lanta() {
  clsLanta l;
  l.milleLevityskerralle = 1;
  l.levitystapa = 2;
  l.lantanimi = QStringLiteral("Sian lietelanta");
  l.maara = 25;
  l.saantiN = 30;
  l.saantiP = 11;
  l.saantiEuN = 30;
  l.saantiEuP = 11;
  gLannat.LisaaLanta(l);
}

struct Rajat {
  QString n;  // autumn + spring for an autumn-sown cereal
  int p = 0, k = 0;
  friend bool operator==(const Rajat&, const Rajat&) = default;
};

std::ostream& operator<<(std::ostream& o, const Rajat& r) {
  return o << "N " << r.n.toStdString() << " P " << r.p << " K " << r.k;
}

// "Raja N … P … K …" of the one parcel the selection picks.
Rajat tulostetut(const ReportPlan& plan, const char* pohja, int avain) {
  report::Job j;
  j.dataFile = plan.path();
  j.templatePath = ReportPlan::dataFile(QString::fromLatin1(pohja));
  j.formula0 = QStringLiteral("mLappu=//");
  j.selection = QStringLiteral("{LOHKOT.keyLohko}=%1").arg(avain);
  j.destination = report::Destination::PdfFile;
  j.pdfFile = plan.folder() + QStringLiteral("/rajat.pdf");
  const report::Result r = j.run();
  EXPECT_TRUE(r.ok) << r.description.toStdString();
  const QString teksti = test::pdfLayoutText(j.pdfFile).simplified();
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Raja N (\\S+) P (-?\\d+) K (-?\\d+)")).match(teksti);
  EXPECT_TRUE(m.hasMatch()) << teksti.toStdString();
  return {m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

// The parcel's plan replaced by the window's, as "Korjaa" and OK store it.
template <class R>
void tallenna(const ReportPlan& plan, const QString& ryhma, int avain, R& s,
              std::span<const PlanColumn<R>> sarakkeet) {
  test::tallennaKaavioon("CropPlanLimits", plan.path(), ryhma, avain, s, sarakkeet, gLannat);
}

class CropPlanLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    tyhjenna();
    viestit.acceptAll();
  }
  void TearDown() override { tyhjenna(); }
  static void tyhjenna() {
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  }
  ReportPlan plan;
  test::MessageScript viestit;
};

// The cereals: spring barley and winter wheat at 5500 kg/ha on a P class
// "Tyydyttävä" (table 12 and 14, yield level +5). The exception in use puts
// 15 in place of the crop's limit and its yield correction; without it the
// limit is the table's with the yield level's. The window's column adds up
// to the same limit, and next year's P starts from it.
TEST_F(CropPlanLimits, CerealSheetPrintsTheLimitsOfTheWindow) {
  struct Case {
    const char* kasvi;
    bool poikkeus;
    int pRaja;
  } cases[] = {
      {"Syysvehnä", true, 15},
      {"Syysvehnä", false, 17},
      {"Ohra", true, 15},
      {"Ohra", false, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kasvi << (c.poikkeus ? " with" : " without"));
    tyhjenna();
    nayte(QStringLiteral("Tyydyttävä"));
    tViljaTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    t.mbTilallaLannan15KgP = c.poikkeus;
    KasviList_Click(t, int(gViljakasvit.indexOf(QString::fromUtf8(c.kasvi))));
    AsetaSatotaso(t, 5500, false);
    ASSERT_EQ(t.lannanPPoikkeus, c.poikkeus);
    lanta();
    LantaMuuttui(t);
    // What the window shows: the remaining limits with the manure added back.
    const int pIkkuna = t.lblEuP - t.lblEuLanta[1];
    EXPECT_EQ(pIkkuna, c.pRaja);
    EXPECT_EQ(t.lblSeurVuodenEuP, -(pIkkuna + t.lblEuLanta[1]));
    const QString nIkkuna = t.syysvilja ? QStringLiteral("%1+%2")
                                              .arg(t.lblEuSyysN - t.lblEuLanta[2])
                                              .arg(t.lblEuN - t.lblEuLanta[0])
                                        : QString::number(t.lblEuN - t.lblEuLanta[0]);
    tViljaSuunnitelma s;
    TallennaFrmViljat(t, s);
    tallenna(plan, kVilja, ReportPlan::kKevatvilja, s, viljaSarakkeet());
    EXPECT_EQ(tulostetut(plan, "viljR90.rpt", ReportPlan::kKevatvilja),
              (Rajat{nIkkuna, pIkkuna, t.tarveK}));
  }
}

// Other field crops: peas on "Tyydyttävä" (table 12) with the 15-kg
// exception, and without it.
TEST_F(CropPlanLimits, OtherCropsSheetPrintsTheLimitsOfTheWindow) {
  for (const bool poikkeus : {true, false}) {
    SCOPED_TRACE(poikkeus ? "with" : "without");
    tyhjenna();
    nayte(QStringLiteral("Tyydyttävä"));
    tMuutTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    t.mbTilallaLannan15KgP = poikkeus;
    MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QStringLiteral("Herne"))));
    ASSERT_EQ(t.lannanPPoikkeus, poikkeus);
    lanta();
    MuutLantaMuuttui(t);
    const int pIkkuna = t.lblEuSumma[1] - t.lblEuLanta[1];
    EXPECT_EQ(pIkkuna, poikkeus ? 15 : 12);
    EXPECT_EQ(t.lblSeurVuodenEuP, -(pIkkuna + t.lblEuEsikasvi[1] + t.lblEuLanta[1]));
    tMuutSuunnitelma s;
    ASSERT_TRUE(TallennaFrmMuut(t, QString(), s));
    tallenna(plan, kMuut, ReportPlan::kMuut, s, muutSarakkeet());
    EXPECT_EQ(tulostetut(plan, "muutR90.rpt", ReportPlan::kMuut),
              (Rajat{QString::number(t.lblEuSumma[0] - t.lblEuLanta[0]), pIkkuna, t.tarveK}));
  }
}

// Grassland: a perennial ley on "Tyydyttävä" with the 30-kg exception of a
// perennial crop on weak classes, and without it; the sheet prints the
// window's totals.
TEST_F(CropPlanLimits, GrasslandSheetPrintsTheLimitsOfTheWindow) {
  for (const bool poikkeus : {true, false}) {
    SCOPED_TRACE(poikkeus ? "with" : "without");
    tyhjenna();
    nayte(QStringLiteral("Tyydyttävä"));
    tNurmiTila t;
    t.mbTilallaLannan15KgP = poikkeus;
    lstKasvi_Click(t, int(gNurmikasvit.indexOf(QStringLiteral("Monivuotinen nurmi"))));
    if (poikkeus) chkKasviOnMonivuotinen_Click(t, true);
    lanta();
    NurmenLantaLisatty(t);
    EXPECT_EQ(t.poikkeus15 || t.poikkeus20 || t.poikkeus30, poikkeus);
    tNurmiSuunnitelma s;
    ASSERT_TRUE(TallennaFrmNurmet(t, {}, s));
    tallenna(plan, kNurmi, ReportPlan::kNurmi2, s, nurmiSarakkeet());
    EXPECT_EQ(tulostetut(plan, "nurmR90.rpt", ReportPlan::kNurmi2),
              (Rajat{QString::number(t.lblEuTarveYht[0]), t.lblEuTarveYht[1], t.lblTarveYht[2]}));
  }
}

// Berries and vegetables have no manure-P exception: one column, need and
// limit alike.
TEST_F(CropPlanLimits, BerrySheetPrintsTheLimitsOfTheWindow) {
  nayte(QStringLiteral("Tyydyttävä"));
  tMarjaTila t;
  cmbKasvit_Click(t, 1);
  tMarjaSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMarjat(t, {}, s));
  tallenna(plan, kMarja, ReportPlan::kMarja, s, marjaSarakkeet());
  EXPECT_EQ(tulostetut(plan, "marjaR90.rpt", ReportPlan::kMarja),
            (Rajat{QString::number(t.lblTarveYht[0]), t.lblTarveYht[1], t.lblTarveYht[2]}));
}

}  // namespace
}  // namespace ralvo
