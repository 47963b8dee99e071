// SPDX-License-Identifier: MIT
// Each crop group's plan sheet against its planning window: the N, P and K
// limits the sheet prints are the ones the window works to, with the
// manure-P exception in use and without it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

#include "commands/UusiSuunnitelma_siirto.h"
#include "cropforms/berries/MarjaTila.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "frame/RollOverQuestions.h"
#include "plandb/NameLists.h"
#include "plandb/basSIIRTO.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "platform/db/Database.h"
#include "platform/report/Job.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "records/Kirjanpitorivi.h"
#include "records/Suunnitelmasta.h"
#include "rules/LANNOITA_taulukot.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/StoredPlanParts.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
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

// The sheet's text of the one parcel the selection picks.
QString tulosteenTeksti(const ReportPlan& plan, const char* pohja, int avain) {
  report::Job j;
  j.dataFile = plan.path();
  j.templatePath = ReportPlan::dataFile(QString::fromLatin1(pohja));
  j.formula0 = QStringLiteral("mLappu=//");
  j.selection = QStringLiteral("{LOHKOT.keyLohko}=%1").arg(avain);
  j.destination = report::Destination::PdfFile;
  j.pdfFile = plan.folder() + QStringLiteral("/rajat.pdf");
  const report::Result r = j.run();
  EXPECT_TRUE(r.ok) << r.description.toStdString();
  return test::pdfLayoutText(j.pdfFile).simplified();
}

// "Raja N … P … K …" of a sheet's text.
Rajat rajatTekstista(const QString& teksti) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Raja N (\\S+) P (-?\\d+) K (-?\\d+)")).match(teksti);
  EXPECT_TRUE(m.hasMatch()) << teksti.toStdString();
  return {m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

// "Raja N … P … K …" of the one parcel the selection picks.
Rajat tulostetut(const ReportPlan& plan, const char* pohja, int avain) {
  return rajatTekstista(tulosteenTeksti(plan, pohja, avain));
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

 public:
  static void tyhjenna() {
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  }

 protected:
  ReportPlan plan;
  test::MessageScript viestit;
};

// The cereals: spring barley and winter wheat at 5500 kg/ha on a P class
// "Tyydyttävä" (table 12 and 14, yield level +5). The limit is the table's
// with the yield level's, 17 and 19, more than the exception's 15, which
// therefore changes nothing. The window's column adds up to the same limit,
// and next year's P starts from it.
TEST_F(CropPlanLimits, CerealSheetPrintsTheLimitsOfTheWindow) {
  struct Case {
    const char* kasvi;
    bool poikkeus;
    int pRaja;
  } cases[] = {
      {"Syysvehnä", true, 17},
      {"Syysvehnä", false, 17},
      {"Ohra", true, 19},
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

// ---------------------------------------------------------------- one figure

// A manure entry of the support rule's P on an application (-1 autumn).
void lantaKerralle(std::int16_t kerta, std::int16_t p) {
  clsLanta l;
  l.milleLevityskerralle = kerta;
  l.levitystapa = 2;
  l.lantanimi = QStringLiteral("Naudan lietelanta");
  l.maara = 25;
  l.saantiN = l.saantiEuN = 30;
  l.saantiP = l.saantiEuP = p;
  gLannat.LisaaLanta(l);
}

int seuraavaP(const QString& teksti) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Seuraavalle vuodelle N \\S+ P ([+-]?\\d+)")).match(teksti);
  EXPECT_TRUE(m.hasMatch()) << teksti.toStdString();
  return m.captured(1).toInt();
}

// What a parcel shows wherever its P limit is compared: the window's limit,
// the manure dialog's need on each opening with the manure P planned before
// it, the remaining figure before OK and after "Korjaa", the sheet.
struct Luvut {
  int raja = 0;
  std::vector<std::pair<int, int>> tarpeet;  // need, manure P before
  bool tarveKuinRaja = true;                 // else a share of it, never beyond
  int jaljella = 0, jaljellaKorjaa = 0;
  int rajaKorjaa = 0, seur = 0, seurKorjaa = 0;
  int sivunRaja = 0, sivunSeur = 0;
  QString perusteluP;  // the P justification stored
};

enum class Ryhma { Vilja, Muut, Nurmi, Marja };

// The parcel's plan stored as OK stores it, and its sheet read.
template <class R>
void tallennaJaTulosta(const ReportPlan& plan, const QString& ryhma, int avain, R& s,
                       std::span<const PlanColumn<R>> sarakkeet, const char* pohja, Luvut& l) {
  tallenna(plan, ryhma, avain, s, sarakkeet);
  const QString sivu = tulosteenTeksti(plan, pohja, avain);
  l.sivunRaja = rajatTekstista(sivu).p;
  l.sivunSeur = seuraavaP(sivu);
}

struct Tapaus {
  Ryhma ryhma;
  const char* kasvi;
  const char* luokka;
  bool lanta, poikkeus;
  int korjaus = -2;  // a cereal's last year's P correction
  int kerrat = 3;    // a ley's cuts
};

std::ostream& operator<<(std::ostream& o, const Tapaus& c) {
  return o << c.kasvi << " " << c.luokka << (c.lanta ? " manure" : " no manure")
           << (c.poikkeus ? " exception" : "") << " correction " << c.korjaus << " cuts "
           << c.kerrat;
}

// The limit the tables give, written out here so that a slip in a function
// under test cannot move what is expected with it: the crop's own P limit on
// the class (a cereal's at 5500 kg/ha: the table's 8 or 12, barley +2, oats
// -4, the yield term +5; before last year's correction) and, with manure P on
// a farm that may use it, the manure-P exception's amount (a ley's 20 or 30
// where its own limit leaves room).
int odotettuRaja(const Tapaus& c) {
  const bool hyva = QString::fromUtf8(c.luokka) == QStringLiteral("Hyvä");
  const QString kasvi = QString::fromUtf8(c.kasvi);
  int oma = 0, kg = 0, korjaus = 0;
  switch (c.ryhma) {
    case Ryhma::Vilja:
      oma = (hyva ? 8 : 12) + (kasvi == u"Ohra" ? 2 : kasvi == u"Kaura" ? -4 : 0) + 5;
      kg = 15;
      korjaus = c.korjaus;
      break;
    case Ryhma::Muut:
      if (kasvi == u"Herne")
        oma = hyva ? 8 : 12, kg = 15;
      else  // a seed grass
        oma = hyva ? 4 : 8, kg = hyva ? 20 : 30;
      break;
    case Ryhma::Nurmi: {
      // By cuts and class: {cuts, "Hyvä"?, own, exception}.
      static const struct {
        int kerrat;
        bool hyva;
        int oma, kg;
      } kNurmet[] = {{3, false, 16, 30}, {3, true, 8, 20}, {1, false, 16, 30}, {1, true, 8, 20}};
      const auto* r = std::find_if(std::begin(kNurmet), std::end(kNurmet), [&](const auto& n) {
        return n.kerrat == c.kerrat && n.hyva == hyva;
      });
      EXPECT_NE(r, std::end(kNurmet)) << "no ley of " << c.kerrat << " cuts in the table";
      if (r == std::end(kNurmet)) return 0;
      oma = r->oma, kg = r->kg;
      break;
    }
    case Ryhma::Marja:
      oma = hyva ? 20 : 25;  // no exception
      break;
  }
  return (c.lanta && c.poikkeus && kg > oma ? kg : oma) + korjaus;
}

void tarkista(const Tapaus& c, const Luvut& l) {
  EXPECT_EQ(l.raja, odotettuRaja(c));
  EXPECT_EQ(l.sivunRaja, l.raja);
  EXPECT_EQ(l.rajaKorjaa, l.raja);
  EXPECT_EQ(l.jaljellaKorjaa, l.jaljella);
  EXPECT_EQ(l.sivunSeur, l.seur);
  EXPECT_EQ(l.seurKorjaa, l.seur);
  for (const auto& [tarve, ennen] : l.tarpeet) {
    if (l.tarveKuinRaja)
      EXPECT_EQ(tarve, l.raja - ennen) << "manure P before " << ennen;
    else
      EXPECT_LE(tarve, std::max(0, l.raja - ennen)) << "manure P before " << ennen;
  }
}

// Winter wheat, spring barley and oats at 5500 kg/ha, slurry on the spring
// application.
Luvut vilja(const ReportPlan& plan, const Tapaus& c) {
  tViljaTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = c.poikkeus;
  KasviList_Click(t, int(gViljakasvit.indexOf(QString::fromUtf8(c.kasvi))));
  AsetaSatotaso(t, 5500, false);
  t.txtEdVuodenEuP = std::int16_t(c.korjaus);
  LaskeTarveYhteensa(t);
  Luvut l;
  if (c.lanta) {
    l.tarpeet.push_back({LantapyyntoLisaykselle(t, false).euP, 0});
    lanta();
    LantaMuuttui(t);
    l.tarpeet.push_back({LantapyyntoLisaykselle(t, false).euP, 11});
  }
  l.raja = ViljanPRaja(t);
  EXPECT_EQ(t.tarveEuP, l.raja);
  l.jaljella = t.lblEuP;
  EXPECT_EQ(l.jaljella, l.raja + t.lblEuLanta[1]);
  l.seur = t.lblSeurVuodenEuP;
  tViljaSuunnitelma s;
  TallennaFrmViljat(t, s);
  l.perusteluP = s.txtEuSeliteP;
  tallennaJaTulosta(plan, kVilja, ReportPlan::kKevatvilja, s, viljaSarakkeet(), "viljR90.rpt", l);
  tViljaTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = c.poikkeus;
  TaytaFrmViljat(s, k);
  l.rajaKorjaa = ViljanPRaja(k);
  l.jaljellaKorjaa = k.lblEuP;
  l.seurKorjaa = k.lblSeurVuodenEuP;
  return l;
}

// A seed grass, whose exception is 20 kg on "Hyvä" and 30 on weaker
// classes; slurry as for the cereals.
Luvut muut(const ReportPlan& plan, const Tapaus& c) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  tMuutTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = c.poikkeus;
  MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QString::fromUtf8(c.kasvi))));
  Luvut l;
  if (c.lanta) {
    l.tarpeet.push_back({MuutLantapyynto(t).euP, 0});
    lanta();
    MuutLantaMuuttui(t);
    l.tarpeet.push_back({MuutLantapyynto(t).euP, 11});
  }
  l.raja = MuunPRaja(t);
  EXPECT_EQ(t.tarveEuP, l.raja);
  l.jaljella = t.lblEuSumma[1];
  EXPECT_EQ(l.jaljella, l.raja + t.lblEuLanta[1]);
  l.seur = t.lblSeurVuodenEuP;
  tMuutSuunnitelma s;
  EXPECT_TRUE(TallennaFrmMuut(t, QString(), s));
  l.perusteluP = s.txtEuSeliteP;
  tallennaJaTulosta(plan, kMuut, ReportPlan::kMuut, s, muutSarakkeet(), "muutR90.rpt", l);
  tMuutTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = c.poikkeus;
  TaytaFrmMuut(s, k);
  l.rajaKorjaa = MuunPRaja(k);
  l.jaljellaKorjaa = k.lblEuSumma[1];
  l.seurKorjaa = k.lblSeurVuodenEuP;
  return l;
}

// A ley of three cuts (or of one): slurry on the first cut (P 13) and the
// second (P 11). On weak classes the 30-kg exception of a perennial crop, on
// "Hyvä" the 20-kg one where the need leaves room for it. The exception box
// says which exception holds, after "Korjaa" too.
Luvut nurmi(const ReportPlan& plan, const Tapaus& c) {
  tNurmiTila t;
  t.mbTilallaLannan15KgP = c.poikkeus;
  lstKasvi_Click(t, int(gNurmikasvit.indexOf(QString::fromUtf8(c.kasvi))));
  optKorjuukerrat_Click(t, c.kerrat - 1);
  EXPECT_EQ(Korjuukerrat(t), c.kerrat);
  if (c.poikkeus) chkKasviOnMonivuotinen_Click(t, true);
  const int kg = NurmenPoikkeusKg(t);
  Luvut l;
  l.tarveKuinRaja = kg != 0;
  if (c.lanta) {
    l.tarpeet.push_back({NurmenLantapyynto(t, 1).pRaja, 0});
    lantaKerralle(1, 13);
    NurmenLantaLisatty(t);
    if (c.kerrat > 1) {
      l.tarpeet.push_back({NurmenLantapyynto(t, 2).pRaja, 13});
      lantaKerralle(2, 11);
      NurmenLantaLisatty(t);
    }
  }
  l.raja = t.lblEuTarveYht[1];
  EXPECT_EQ(NurmenPRaja(t), l.raja);
  l.jaljella = l.seur = int(text::val(t.lblSeurVuodenEuP));
  EXPECT_EQ(l.seur, t.lblEuSaantiYht[1] - l.raja);
  tNurmiSuunnitelma s;
  EXPECT_TRUE(TallennaFrmNurmet(t, {}, s));
  l.perusteluP = s.txtEuSeliteP;
  tallennaJaTulosta(plan, kNurmi, ReportPlan::kNurmi2, s, nurmiSarakkeet(), "nurmR90.rpt", l);
  tNurmiTila k;
  k.mbTilallaLannan15KgP = c.poikkeus;
  TaytaFrmNurmet(s, k);
  l.rajaKorjaa = k.lblEuTarveYht[1];
  l.jaljellaKorjaa = l.seurKorjaa = int(text::val(k.lblSeurVuodenEuP));
  EXPECT_EQ(k.salliKaytossa, kg != 0);
  EXPECT_EQ(k.salliOtsikko, t.salliOtsikko);
  if (kg != 0) EXPECT_EQ(k.salliOtsikko, QStringLiteral("Salli %1kg lannan P").arg(kg));
  return l;
}

// A berry: no exception, one column; slurry on the first application.
Luvut marja(const ReportPlan& plan, const Tapaus& c) {
  tMarjaTila t;
  cmbKasvit_Click(t, 1);
  Luvut l;
  l.tarveKuinRaja = false;
  if (c.lanta) {
    l.tarpeet.push_back({KerranLantapyynto(t.ruudukko, 1).pRaja, 0});
    lantaKerralle(1, 11);
    MarjanLantaLisatty(t);
  }
  l.raja = t.lblTarveYht[1];
  l.jaljella = l.seur = int(text::val(t.lblSeurVuodenP));
  tMarjaSuunnitelma s;
  EXPECT_TRUE(TallennaFrmMarjat(t, {}, s));
  tallennaJaTulosta(plan, kMarja, ReportPlan::kMarja, s, marjaSarakkeet(), "marjaR90.rpt", l);
  tMarjaTila k;
  TaytaFrmMarjat(s, k);
  l.rajaKorjaa = k.lblTarveYht[1];
  l.jaljellaKorjaa = l.seurKorjaa = int(text::val(k.lblSeurVuodenP));
  return l;
}

// Every crop group on "Hyvä" and "Tyydyttävä", with and without manure,
// with and without the farm's manure-P exception (a berry has none): one P
// limit for each parcel wherever a figure is compared against it.
TEST_F(CropPlanLimits, EveryFigureOfAParcelTakesItsOneLimit) {
  const std::pair<Ryhma, const char*> kasvit[] = {{Ryhma::Vilja, "Syysvehnä"},
                                                  {Ryhma::Vilja, "Ohra"},
                                                  {Ryhma::Vilja, "Kaura"},
                                                  {Ryhma::Muut, "Siemennurmi timotei"},
                                                  {Ryhma::Nurmi, "Monivuotinen nurmi"},
                                                  {Ryhma::Marja, "berry"}};
  for (const auto& [ryhma, kasvi] : kasvit)
    for (const char* luokka : {"Hyvä", "Tyydyttävä"})
      for (const bool lanta : {true, false})
        for (const bool poikkeus : {true, false}) {
          if (ryhma == Ryhma::Marja && poikkeus) continue;
          const Tapaus c{ryhma, kasvi, luokka, lanta, poikkeus};
          SCOPED_TRACE(testing::Message() << c);
          tyhjenna();
          nayte(QString::fromUtf8(luokka));
          tarkista(c, ryhma == Ryhma::Vilja   ? vilja(plan, c)
                      : ryhma == Ryhma::Muut  ? muut(plan, c)
                      : ryhma == Ryhma::Nurmi ? nurmi(plan, c)
                                              : marja(plan, c));
        }
}

// ---------------------------------------------------------------- the exception's room

Luvut luvut(const ReportPlan& plan, const Tapaus& c) {
  return c.ryhma == Ryhma::Vilja   ? vilja(plan, c)
         : c.ryhma == Ryhma::Muut  ? muut(plan, c)
         : c.ryhma == Ryhma::Nurmi ? nurmi(plan, c)
                                   : marja(plan, c);
}

// The manure-P exception lets manure bring P up to its amount beyond a
// parcel's own limit: the limit is the larger of the two, never less than
// the parcel's own. Each figure's value: the window's limit (the sheet's and
// the one after "Korjaa" agree with it), the manure dialog's first need,
// "jäljellä" (next year's P of a ley and a berry), and whether the
// justification names the exception. Without manure the flag changes
// nothing. Cereals at 5500 kg/ha
// (yield level +5), slurry P 11; a ley with P 13 on the first cut and 11 on
// the second; peas; a berry with P 11.
TEST_F(CropPlanLimits, TheExceptionGivesRoomAndNeverTakesIt) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  const auto V = Ryhma::Vilja, M = Ryhma::Muut, N = Ryhma::Nurmi, B = Ryhma::Marja;
  struct Rivi {
    Tapaus c;
    int raja, tarve, jaljella;
    bool poikkeusPerusteena;
  } const rivit[] = {
      // Barley on "Tyydyttävä": 14 + 5 = 19 of its own against the exception's 15.
      {{V, "Ohra", "Tyydyttävä", true, true, 0}, 19, 19, 8, false},
      {{V, "Ohra", "Tyydyttävä", true, false, 0}, 19, 19, 8, false},
      {{V, "Ohra", "Tyydyttävä", false, true, 0}, 19, 0, 19, false},
      {{V, "Ohra", "Tyydyttävä", false, false, 0}, 19, 0, 19, false},
      // Winter wheat on "Tyydyttävä": 12 + 5 = 17.
      {{V, "Syysvehnä", "Tyydyttävä", true, true, 0}, 17, 17, 6, false},
      {{V, "Syysvehnä", "Tyydyttävä", true, false, 0}, 17, 17, 6, false},
      {{V, "Syysvehnä", "Tyydyttävä", false, true, 0}, 17, 0, 17, false},
      // Barley on "Hyvä": 10 + 5, as much as the exception gives.
      {{V, "Ohra", "Hyvä", true, true, 0}, 15, 15, 4, false},
      {{V, "Ohra", "Hyvä", true, false, 0}, 15, 15, 4, false},
      {{V, "Ohra", "Hyvä", false, true, 0}, 15, 0, 15, false},
      // Winter wheat on "Hyvä": 8 + 5 = 13, the exception's 15 the larger,
      // last year's correction on either.
      {{V, "Syysvehnä", "Hyvä", true, true, 0}, 15, 15, 4, true},
      {{V, "Syysvehnä", "Hyvä", true, true, -2}, 13, 13, 2, true},
      {{V, "Syysvehnä", "Hyvä", true, false, 0}, 13, 13, 2, false},
      {{V, "Syysvehnä", "Hyvä", false, true, 0}, 13, 0, 13, false},
      // A ley of three cuts: 16 of its own on "Tyydyttävä", 8 on "Hyvä"; the
      // exception's 30 and 20 only with manure P. "jäljellä" is next year's P.
      {{N, "Monivuotinen nurmi", "Tyydyttävä", true, true, 0}, 30, 30, -6, true},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", true, false, 0}, 16, 16, 8, false},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", false, true, 0}, 16, 0, -16, false},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", false, false, 0}, 16, 0, -16, false},
      {{N, "Monivuotinen nurmi", "Hyvä", true, true, 0}, 20, 20, 4, true},
      {{N, "Monivuotinen nurmi", "Hyvä", false, true, 0}, 8, 0, -8, false},
      {{N, "Monivuotinen nurmi", "Hyvä", false, false, 0}, 8, 0, -8, false},
      // A ley of one cut, slurry P 13 on it.
      {{N, "Monivuotinen nurmi", "Tyydyttävä", true, true, 0, 1}, 30, 30, -17, true},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", true, false, 0, 1}, 16, 16, -3, false},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", false, true, 0, 1}, 16, 0, -16, false},
      {{N, "Monivuotinen nurmi", "Tyydyttävä", false, false, 0, 1}, 16, 0, -16, false},
      {{N, "Monivuotinen nurmi", "Hyvä", false, true, 0, 1}, 8, 0, -8, false},
      // Peas: 12 of their own on "Tyydyttävä", 8 on "Hyvä"; the exception's 15.
      {{M, "Herne", "Tyydyttävä", true, true, 0}, 15, 15, 4, true},
      {{M, "Herne", "Tyydyttävä", true, false, 0}, 12, 12, 1, false},
      {{M, "Herne", "Tyydyttävä", false, true, 0}, 12, 0, 12, false},
      {{M, "Herne", "Hyvä", true, true, 0}, 15, 15, 4, true},
      {{M, "Herne", "Hyvä", false, true, 0}, 8, 0, 8, false},
      // A berry has no exception: 20 on "Hyvä", 25 on "Tyydyttävä".
      {{B, "berry", "Hyvä", false, false, 0}, 20, 0, -20, false},
      {{B, "berry", "Tyydyttävä", false, false, 0}, 25, 0, -25, false},
      {{B, "berry", "Tyydyttävä", true, false, 0}, 25, 25, -14, false},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(testing::Message() << r.c);
    tyhjenna();
    nayte(QString::fromUtf8(r.c.luokka));
    const Luvut l = luvut(plan, r.c);
    EXPECT_EQ(l.raja, r.raja);
    if (r.c.lanta) {
      EXPECT_EQ(l.tarpeet.front().first, r.tarve);
    }
    EXPECT_EQ(l.jaljella, r.jaljella);
    EXPECT_EQ(l.perusteluP.contains(QStringLiteral("poikkeus")), r.poikkeusPerusteena)
        << l.perusteluP.toStdString();
    tarkista(r.c, l);
  }
}

// Peas on "Tyydyttävä" (12 of their own) on a farm that may use the
// exception, with slurry P 11.
void herneetPoikkeuksella(tMuutTila& t) {
  CropPlanLimits::tyhjenna();
  nayte(QStringLiteral("Tyydyttävä"));
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = true;
  MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QStringLiteral("Herne"))));
  lanta();
  MuutLantaMuuttui(t);
}

// A fertilizer with P beside the exception's flag, as a plan read back or a
// planning model leaves it: the exception does not hold, the parcel keeps its
// own limit in the window and in what the manure dialog starts from, for
// either fertilizer of peas and for a fertilizer on any cut of a ley.
TEST_F(CropPlanLimits, AFertilizerWithPBesideTheFlagLeavesTheOwnLimit) {
  const std::vector<tLannoite> luettelo = gLannoitteet;
  gLannoitteet.resize(2);
  gLannoitteet[1].p = 4;
  for (const int paikka : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "peas, fertilizer " << paikka + 1);
    tMuutTila t;
    herneetPoikkeuksella(t);
    ASSERT_EQ(MuunPRaja(t), 15);
    gValittuLannoite[size_t(paikka)] = 1;
    gValittuLannoiteKg[size_t(paikka)] = 100;
    ASSERT_TRUE(t.lannanPPoikkeus);
    EXPECT_EQ(MuunPRaja(t), 12);
    EXPECT_EQ(MuunPRajaLannalle(t), 12);
  }
  for (const int kerta : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "ley, fertilizer on cut " << kerta);
    tyhjenna();
    nayte(QStringLiteral("Tyydyttävä"));
    tNurmiTila t;
    t.mbTilallaLannan15KgP = true;
    lstKasvi_Click(t, int(gNurmikasvit.indexOf(QStringLiteral("Monivuotinen nurmi"))));
    optKorjuukerrat_Click(t, 2);
    chkKasviOnMonivuotinen_Click(t, true);
    lantaKerralle(1, 13);
    NurmenLantaLisatty(t);
    ASSERT_EQ(NurmenPRaja(t), 30);
    gValittuLannoite[size_t(kerta - 1)] = 1;
    gValittuLannoiteKg[size_t(kerta - 1)] = 100;
    ASSERT_EQ(NurmenPoikkeusKg(t), 30);
    EXPECT_EQ(NurmenPRaja(t), 16);
    EXPECT_EQ(NurmenPRajaLannalle(t), 16);
  }
  tyhjenna();
  gLannoitteet = luettelo;
}

// A plan stored by an earlier version under the exception: the previous one
// stored the exception's 15 where the crop's own limit is larger, the one
// before it the crop's own limit where the exception's is. "Korjaa" shows
// the limit the window works to now, "jäljellä" with it, and the cereal
// sheet prints that limit.
TEST_F(CropPlanLimits, APlanStoredEarlierReadsTheLimitTheWindowWorksTo) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  struct {
    const char* kasvi;
    const char* luokka;
    int talletettu, raja;
  } const viljat[] = {
      {"Ohra", "Tyydyttävä", 15, 19},
      {"Syysvehnä", "Tyydyttävä", 15, 17},
      {"Ohra", "Hyvä", 13, 15},
  };
  for (const auto& c : viljat) {
    SCOPED_TRACE(testing::Message() << c.kasvi << " " << c.luokka);
    tyhjenna();
    nayte(QString::fromUtf8(c.luokka));
    tViljaTila t;
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    t.mbTilallaLannan15KgP = true;
    KasviList_Click(t, int(gViljakasvit.indexOf(QString::fromUtf8(c.kasvi))));
    AsetaSatotaso(t, 5500, false);
    lanta();
    LantaMuuttui(t);
    tViljaSuunnitelma s;
    TallennaFrmViljat(t, s);
    ASSERT_TRUE(s.bLannan15kgP);
    // This version's next-year P comes from its limit: what is left of it
    // after the manure's 11. Both earlier ones counted it from the
    // exception's 15 while the exception held, whatever limit they stored.
    ASSERT_EQ(s.seurVuodenEuP, c.raja - 11);
    s.tarveEuP = std::int16_t(c.talletettu);
    s.seurVuodenEuP = std::int16_t(kViljanLannanPPoikkeus - 11);
    tViljaTila k;
    k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    k.mbTilallaLannan15KgP = true;
    TaytaFrmViljat(s, k);
    EXPECT_EQ(ViljanPRaja(k), c.raja);
    EXPECT_EQ(k.lblEuP, c.raja - 11);
    tallenna(plan, kVilja, ReportPlan::kKevatvilja, s, viljaSarakkeet());
    const QString sivu = tulosteenTeksti(plan, "viljR90.rpt", ReportPlan::kKevatvilja);
    EXPECT_EQ(rajatTekstista(sivu).p, c.raja);
    // Every line of the row by the limit printed: next year's P is what is
    // left of it, on the sheet, in the bookkeeping taken from the plan and in
    // what next year starts from.
    const int seuraava = -(c.raja - 11);
    EXPECT_EQ(seuraavaP(sivu), seuraava);
    const tSuunnitelmanTiedot kirjanpitoon = suunnitelmanTiedot(s);
    EXPECT_EQ(kirjanpitoon.tarveP, c.raja);
    EXPECT_EQ(-kirjanpitoon.seurEuP, seuraava);
    double ala = 0;
    std::int32_t n = 0, p = 0, kalium = 0, ympN = 0, ympP = 0;
    ASSERT_TRUE(
        LueSiirtyvatRavinteet(plan.path(), ReportPlan::kKevatvilja, ala, n, p, kalium, ympN, ympP));
    EXPECT_EQ(ympP, seuraava);
    bool luettu = false;
    LueSeuraavanVuodenRavinteet(plan.path(), QStringLiteral("Tama vuosi"), ReportPlan::kKevatvilja,
                                n, p, kalium, ympN, ympP, luettu);
    ASSERT_TRUE(luettu);
    EXPECT_EQ(ympP, seuraava);
  }
  // Peas stored with their own 12 under the exception.
  tMuutTila t;
  herneetPoikkeuksella(t);
  tMuutSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMuut(t, QString(), s));
  ASSERT_TRUE(s.bLannan15kgP);
  s.tarveEuP = 12;
  tMuutTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = true;
  TaytaFrmMuut(s, k);
  EXPECT_EQ(MuunPRaja(k), 15);
  EXPECT_EQ(k.lblEuSumma[1], 15 - 11);
}

// A seed grass's row under the exception whose next-year P was counted from
// neither 20 nor 30 (nor anything its own figures give): its P limit and next
// year's P cannot be read either way. The window after "Korjaa" says so and
// shows no figure, the sheet prints "?", the bookkeeping says so and leaves
// its P as it was, "Laske" has no P limit and the balances take no P of it.
TEST_F(CropPlanLimits, ARowThatCannotBeReadIsToldAndShowsNoFigure) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  nayte(QStringLiteral("Tyydyttävä"));
  tMuutTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = true;
  MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QStringLiteral("Siemennurmi timotei"))));
  lanta();
  MuutLantaMuuttui(t);
  tMuutSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMuut(t, QString(), s));
  ASSERT_TRUE(s.bLannan15kgP);
  s.tarveEuP = 8;
  s.lblSeurVuodenEuP = 8 - 11;
  tallenna(plan, kMuut, ReportPlan::kMuut, s, muutSarakkeet());

  viestit.clear();
  tMuutTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = true;
  TaytaFrmMuut(s, k);
  EXPECT_TRUE(k.pRajaLukematon);
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("ei voida lukea P-rajaa")))
      << viestit.lastText().toStdString();

  const QString sivu = tulosteenTeksti(plan, "muutR90.rpt", ReportPlan::kMuut);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Raja N \\S+ P \\? K")).match(sivu).hasMatch())
      << sivu.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Seuraavalle vuodelle N \\S+ P \\? K"))
                  .match(sivu)
                  .hasMatch())
      << sivu.toStdString();

  viestit.clear();
  const tSuunnitelmanTiedot tiedot = suunnitelmanTiedot(s);
  test::MuistiRivi rivi;
  rivi.kentat[QStringLiteral("siirtyvaYmpP")] = QStringLiteral("+3");
  KirjaaTaseetSuunnitelmasta(rivi, tiedot);
  EXPECT_EQ(rivi.kentat.value(QStringLiteral("siirtyvaYmpP")), QStringLiteral("+3"));
  EXPECT_FALSE(rivi.kentat.contains(QStringLiteral("siirtyvaP")));
  EXPECT_TRUE(viestit.texts().join(u'|').contains(QStringLiteral("ei voida lukea P-rajaa")));
  EXPECT_EQ(kirjauksenRajat(tiedot).Pteksti, QStringLiteral("?"));

  double ala = 0;
  std::int32_t n = 0, p = 0, kalium = 0, ympN = 0, ympP = 0;
  EXPECT_FALSE(
      LueSiirtyvatRavinteet(plan.path(), ReportPlan::kMuut, ala, n, p, kalium, ympN, ympP));
}

// ---------------------------------------------------------------- every stored shape

// How a row came to be stored: as the earlier program stores it (the crop's
// own limit, next year's P counted from the exception's amount while the
// exception holds), as the previous version stored it (the exception's
// amount as the limit while it holds, next year's P counted from it), or as
// this version stores it.
enum class Muoto { Ohjelma, Edellinen, Tama };

const char* muodonNimi(Muoto m) {
  return m == Muoto::Ohjelma     ? "as the earlier program stores it"
         : m == Muoto::Edellinen ? "as the previous version stored it"
                                 : "as this version stores it";
}

// The test's own table of the rules, on the class "Tyydyttävä": the crop's
// own P limit (a cereal's at 5500 kg/ha: the table's 12, barley +2, oats -4,
// the yield term +5), the manure-P exception's amount (0: the group has
// none), and the P the manure brings (a ley: 13 on the first cut and 11 on
// the second; the others a slurry of 11).
struct Viljely {
  Ryhma ryhma;
  const char* kasvi;
  int oma, poikkeus, lantaP;
};

// What the rules give: the limit is the larger of the own limit and the
// exception's amount while the exception holds (the farm may use it and the
// manure brings P), the own limit otherwise; next year's P (as the window
// shows it) is what the manure leaves of it, turned round.
struct Odotettu {
  int raja, seuraava;
};

Odotettu odotettu(const Viljely& v, bool poikkeus, bool lanta) {
  const bool pitaa = poikkeus && lanta && v.poikkeus != 0;
  const int raja = pitaa ? std::max(v.oma, v.poikkeus) : v.oma;
  return {raja, (lanta ? v.lantaP : 0) - raja};
}

// What every reader of one stored row gives: the window after "Korjaa" (its
// limit, "jäljellä" with the manure added back and next year's P), the
// bookkeeping taken from the plan (the limit for "Laske", next year's P and
// the text it writes), the balances' carried P and next year's P read from
// the plan.
struct Lukemat {
  int ikkunanRaja = 0, ikkunanJaljella = 0, ikkunanSeuraava = 0;
  int kirjanpidonRaja = 0, kirjanpidonSeuraava = 0;
  QString kirjanpitoon;
  int taseenSiirtyva = 0, seuraavanVuodenP = 0;
};

// The row as the window stores it, with the manure entries left in gLannat.
template <class R>
R tamanVersionRivi(const Viljely& v, bool poikkeus, bool lanta);

template <>
tViljaSuunnitelma tamanVersionRivi(const Viljely& v, bool poikkeus, bool lanta) {
  tViljaTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = poikkeus;
  KasviList_Click(t, int(gViljakasvit.indexOf(QString::fromUtf8(v.kasvi))));
  AsetaSatotaso(t, 5500, false);
  if (lanta) {
    ::ralvo::lanta();
    LantaMuuttui(t);
  }
  tViljaSuunnitelma s;
  TallennaFrmViljat(t, s);
  return s;
}

template <>
tMuutSuunnitelma tamanVersionRivi(const Viljely& v, bool poikkeus, bool lanta) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  tMuutTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  t.mbTilallaLannan15KgP = poikkeus;
  MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QString::fromUtf8(v.kasvi))));
  if (lanta) {
    ::ralvo::lanta();
    MuutLantaMuuttui(t);
  }
  tMuutSuunnitelma s;
  EXPECT_TRUE(TallennaFrmMuut(t, QString(), s));
  return s;
}

template <>
tNurmiSuunnitelma tamanVersionRivi(const Viljely& v, bool poikkeus, bool lanta) {
  tNurmiTila t;
  t.mbTilallaLannan15KgP = poikkeus;
  lstKasvi_Click(t, int(gNurmikasvit.indexOf(QString::fromUtf8(v.kasvi))));
  optKorjuukerrat_Click(t, 2);
  if (poikkeus) chkKasviOnMonivuotinen_Click(t, true);
  if (lanta) {
    lantaKerralle(1, 13);
    NurmenLantaLisatty(t);
    lantaKerralle(2, 11);
    NurmenLantaLisatty(t);
  }
  tNurmiSuunnitelma s;
  EXPECT_TRUE(TallennaFrmNurmet(t, {}, s));
  return s;
}

template <>
tMarjaSuunnitelma tamanVersionRivi(const Viljely&, bool, bool lanta) {
  tMarjaTila t;
  cmbKasvit_Click(t, 1);
  if (lanta) {
    lantaKerralle(1, 11);
    MarjanLantaLisatty(t);
  }
  tMarjaSuunnitelma s;
  EXPECT_TRUE(TallennaFrmMarjat(t, {}, s));
  return s;
}

// The row as the earlier program or the previous version left it: the limit
// and next year's P by their rules, every other figure as stored.
void muotoile(tViljaSuunnitelma& s, Muoto m, const Viljely& v, bool pitaa, int lantaP) {
  const int pohja = pitaa ? v.poikkeus : v.oma;
  s.tarveEuP = std::int16_t(m == Muoto::Ohjelma ? v.oma : pohja);
  s.seurVuodenEuP = std::int16_t(pohja - lantaP);
}

void muotoile(tMuutSuunnitelma& s, Muoto m, const Viljely& v, bool pitaa, int lantaP) {
  const int pohja = pitaa ? v.poikkeus : v.oma;
  s.tarveEuP = std::int16_t(m == Muoto::Ohjelma ? v.oma : pohja);
  s.lblSeurVuodenEuP = std::int16_t(pohja - lantaP);
}

// A ley's limit was the exception's amount while it held, in both.
void muotoile(tNurmiSuunnitelma& s, Muoto, const Viljely& v, bool pitaa, int) {
  s.lblEuTarveYhtP = std::int16_t(pitaa ? v.poikkeus : v.oma);
  s.lblSeurVuodenEuP = std::int16_t(s.lblEuTarveYhtP - s.lblEuSaantiYhtP);
}

// A berry has no exception: every version stored it alike.
void muotoile(tMarjaSuunnitelma&, Muoto, const Viljely&, bool, int) {}

// The window filled from the row, as "Korjaa" fills it.
void ikkunaKorjaa(const tViljaSuunnitelma& s, bool poikkeus, Lukemat& l) {
  tViljaTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = poikkeus;
  TaytaFrmViljat(s, k);
  l.ikkunanRaja = k.tarveEuP;
  l.ikkunanJaljella = k.lblEuP - k.lblEuLanta[1];
  l.ikkunanSeuraava = k.lblSeurVuodenEuP;
}

void ikkunaKorjaa(const tMuutSuunnitelma& s, bool poikkeus, Lukemat& l) {
  tMuutTila k;
  k.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  k.mbTilallaLannan15KgP = poikkeus;
  TaytaFrmMuut(s, k);
  l.ikkunanRaja = k.tarveEuP;
  l.ikkunanJaljella = k.lblEuSumma[1] - k.lblEuLanta[1];
  l.ikkunanSeuraava = k.lblSeurVuodenEuP;
}

void ikkunaKorjaa(const tNurmiSuunnitelma& s, bool poikkeus, Lukemat& l) {
  tNurmiTila k;
  k.mbTilallaLannan15KgP = poikkeus;
  TaytaFrmNurmet(s, k);
  l.ikkunanRaja = l.ikkunanJaljella = k.lblEuTarveYht[1];
  l.ikkunanSeuraava = int(text::val(k.lblSeurVuodenEuP));
}

void ikkunaKorjaa(const tMarjaSuunnitelma& s, bool, Lukemat& l) {
  tMarjaTila k;
  TaytaFrmMarjat(s, k);
  l.ikkunanRaja = l.ikkunanJaljella = k.lblTarveYht[1];
  l.ikkunanSeuraava = int(text::val(k.lblSeurVuodenP));
}

const char* ryhmanKoodi(Ryhma r) {
  return r == Ryhma::Vilja   ? "VILJA"
         : r == Ryhma::Muut  ? "MUUT "
         : r == Ryhma::Nurmi ? "NURMI"
                             : "MARJA";
}

const char* ryhmanPohja(Ryhma r) {
  return r == Ryhma::Vilja   ? "viljR90.rpt"
         : r == Ryhma::Muut  ? "muutR90.rpt"
         : r == Ryhma::Nurmi ? "nurmR90.rpt"
                             : "marjaR90.rpt";
}

// One parcel's row in its shape stored, and what every reader gives of it.
template <class R>
Lukemat tallennaJaLue(const QString& polku, std::int32_t avain, const Viljely& v, Muoto m,
                      bool poikkeus, bool lanta, std::span<const PlanColumn<R>> sarakkeet) {
  R s = tamanVersionRivi<R>(v, poikkeus, lanta);
  if (m != Muoto::Tama)
    muotoile(s, m, v, poikkeus && lanta && v.poikkeus != 0, lanta ? v.lantaP : 0);
  const QString koodi = QString::fromLatin1(ryhmanKoodi(v.ryhma));
  test::tallennaKaavioon("CropPlanLimits", polku, koodi, avain, s, sarakkeet, gLannat);
  Lukemat l;
  ikkunaKorjaa(s, poikkeus, l);
  const tSuunnitelmanTiedot tiedot = suunnitelmanTiedot(s);
  l.kirjanpidonRaja = tiedot.tarveP;
  l.kirjanpidonSeuraava = -tiedot.seurEuP;
  test::MuistiRivi rivi;
  KirjaaTaseetSuunnitelmasta(rivi, tiedot);
  l.kirjanpitoon = rivi.kentat.value(QStringLiteral("siirtyvaYmpP"));
  // The bookkeeping row as "Suunnitelmasta" leaves it, for next year's start.
  test::kirjanpitoKaavioon(polku, avain, rivi.kentat);
  double ala = 0;
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;
  EXPECT_TRUE(LueSiirtyvatRavinteet(polku, avain, ala, n, p, k, ympN, ympP));
  l.taseenSiirtyva = ympP;
  bool luettu = false;
  LueSeuraavanVuodenRavinteet(polku, QStringLiteral("Tama vuosi"), avain, n, p, k, ympN, ympP,
                              luettu);
  EXPECT_TRUE(luettu);
  l.seuraavanVuodenP = ympP;
  return l;
}

// A parcel's lines on its sheet: "Raja … P" and "Seuraavalle vuodelle … P".
std::pair<int, int> sivunLuvut(const QString& sivu, const QString& lohko) {
  const qsizetype alku = sivu.indexOf(lohko);
  EXPECT_GE(alku, 0) << lohko.toStdString() << " not on the sheet";
  const QString osa = sivu.mid(alku);
  return {rajatTekstista(osa).p, seuraavaP(osa)};
}

// Every crop group, every stored shape, with and without the farm's
// manure-P exception, with and without manure P: the window after
// "Korjaa", the sheet's limit and next-year lines, the bookkeeping's limit
// and next-year P, the balances' carried P, next year's P read from the
// plan and the year roll-over's start (through the bookkeeping row) all give
// the figures of the rules, whichever version stored the row.
TEST_F(CropPlanLimits, EveryStoredShapeReadsByTheRulesEverywhere) {
  const auto V = Ryhma::Vilja, M = Ryhma::Muut, N = Ryhma::Nurmi, B = Ryhma::Marja;
  const Viljely viljelyt[] = {
      {V, "Ohra", 19, 15, 11},                // the own limit above the exception's
      {V, "Kaura", 13, 15, 11},               // the exception's above the own
      {V, "Syysvehnä", 17, 15, 11},           // autumn-sown
      {M, "Herne", 12, 15, 11},               //
      {M, "Siemennurmi timotei", 8, 30, 11},  // a seed grass on weak classes
      {N, "Monivuotinen nurmi", 16, 30, 24},  // a perennial ley, three cuts
      {B, "berry", 25, 0, 11},                // no exception
  };
  // The figures the earlier code got wrong, by name: barley's next year -8,
  // oats' -4, and peas by this version's limit.
  EXPECT_EQ(odotettu(viljelyt[0], true, true).seuraava, -8);
  EXPECT_EQ(odotettu(viljelyt[1], true, true).seuraava, -4);
  EXPECT_EQ(odotettu(viljelyt[3], true, true).raja, 15);

  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  tValintaikkunat& kysymykset = valintaikkunat();
  kysymykset.kysyVuosi = [] { return QStringLiteral("2026"); };
  kysymykset.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
  kysymykset.naytaVaroitus = [] {};
  for (const Viljely& v : viljelyt) {
    SCOPED_TRACE(v.kasvi);
    test::TempPlan plan(QStringLiteral("muodot"));
    test::rawSql(plan.path(),
                 "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, laidunvyohyke, "
                 "sSuunnittelutapa, iVahennettyLannoitus, iLaajaperainenNurmituotanto) "
                 "VALUES ('Koetila', '2025', 0, 0, 'Tarkennettu', 2, 2);");
    struct Tapaus {
      QString lohko;
      std::int32_t avain = 0;
      Muoto muoto;
      bool poikkeus, lanta;
      Lukemat luettu;
    };
    std::vector<Tapaus> tapaukset;
    for (const Muoto m : {Muoto::Ohjelma, Muoto::Edellinen, Muoto::Tama})
      for (const bool poikkeus : {true, false})
        for (const bool lanta : {true, false}) {
          Tapaus c{
              QStringLiteral("Lohko %1").arg(tapaukset.size() + 10), 0, m, poikkeus, lanta, {}};
          SCOPED_TRACE(testing::Message() << muodonNimi(m) << (poikkeus ? ", exception" : "")
                                          << (lanta ? ", manure P" : ""));
          tyhjenna();
          nayte(QStringLiteral("Tyydyttävä"));
          tLohko lohko;
          lohko.Lohko = c.lohko;
          lohko.perLohTunnus = QStringLiteral("9%1").arg(tapaukset.size() + 10);
          lohko.kasvuLohTunnus = QStringLiteral("A");
          lohko.Pala = 2;
          lohko.tauluTamaVuosi = kUusi;
          ASSERT_TRUE(addParcelWithSamples(plan.path(), lohko, gLohkonNaytteet, c.avain));
          gLohko = lohko;
          switch (v.ryhma) {
            case Ryhma::Vilja:
              c.luettu = tallennaJaLue<tViljaSuunnitelma>(plan.path(), c.avain, v, m, poikkeus,
                                                          lanta, viljaSarakkeet());
              break;
            case Ryhma::Muut:
              c.luettu = tallennaJaLue<tMuutSuunnitelma>(plan.path(), c.avain, v, m, poikkeus,
                                                         lanta, muutSarakkeet());
              break;
            case Ryhma::Nurmi:
              c.luettu = tallennaJaLue<tNurmiSuunnitelma>(plan.path(), c.avain, v, m, poikkeus,
                                                          lanta, nurmiSarakkeet());
              break;
            case Ryhma::Marja:
              c.luettu = tallennaJaLue<tMarjaSuunnitelma>(plan.path(), c.avain, v, m, poikkeus,
                                                          lanta, marjaSarakkeet());
              break;
          }
          tapaukset.push_back(c);
        }
    tyhjenna();
    // The sheet of every parcel at once, and next year's plan rolled over.
    report::Job j;
    j.dataFile = plan.path();
    j.templatePath = ReportPlan::dataFile(QString::fromLatin1(ryhmanPohja(v.ryhma)));
    j.formula0 = QStringLiteral("mLappu=//");
    j.destination = report::Destination::PdfFile;
    j.pdfFile = plan.folder() + QStringLiteral("/muodot.pdf");
    const report::Result tulostettu = j.run();
    ASSERT_TRUE(tulostettu.ok) << tulostettu.description.toStdString();
    const QString sivu = test::pdfLayoutText(j.pdfFile).simplified();
    const QString seuraava = plan.folder() + QStringLiteral("/seuraava.s90");
    ASSERT_TRUE(QFile::copy(ReportPlan::dataFile(QStringLiteral("suunR90.db")), seuraava));
    QFile::setPermissions(seuraava, QFile::permissions(seuraava) | QFile::WriteOwner);
    QString tila, vuosi;
    ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(plan.path(), seuraava, false, tila, vuosi), -1)
        << viestit.texts().join(u'|').toStdString();
    QHash<QString, int> alkaa;
    {
      db::Database d(seuraava);
      for (db::Recordset rs = d.openTable(QStringLiteral("LOHKOT")); !rs.eof(); rs.moveNext())
        alkaa[rs.field(QStringLiteral("Lohko")).toText().trimmed()] =
            rs.field(QStringLiteral("edVuodenYmpP")).toInt16();
    }
    for (const Tapaus& c : tapaukset) {
      SCOPED_TRACE(testing::Message() << muodonNimi(c.muoto) << (c.poikkeus ? ", exception" : "")
                                      << (c.lanta ? ", manure P" : ""));
      const Odotettu o = odotettu(v, c.poikkeus, c.lanta);
      const Lukemat& l = c.luettu;
      EXPECT_EQ(l.ikkunanRaja, o.raja) << "the window after Korjaa";
      EXPECT_EQ(l.ikkunanJaljella, o.raja) << "jäljellä after Korjaa";
      EXPECT_EQ(l.ikkunanSeuraava, o.seuraava) << "the window after Korjaa";
      const auto [sivunRaja, sivunSeuraava] = sivunLuvut(sivu, c.lohko);
      EXPECT_EQ(sivunRaja, o.raja) << "the sheet's limit line";
      EXPECT_EQ(sivunSeuraava, o.seuraava) << "the sheet's next-year line";
      EXPECT_EQ(l.kirjanpidonRaja, o.raja) << "the bookkeeping's limit";
      EXPECT_EQ(l.kirjanpidonSeuraava, o.seuraava) << "the bookkeeping's next year";
      EXPECT_EQ(l.kirjanpitoon, text::format(o.seuraava, QStringLiteral("+0;-0")))
          << "the bookkeeping's text";
      EXPECT_EQ(l.taseenSiirtyva, o.seuraava) << "the balances' carried P";
      EXPECT_EQ(l.seuraavanVuodenP, o.seuraava) << "next year's P from the plan";
      EXPECT_EQ(alkaa.value(c.lohko, 9999), -o.seuraava) << "next year's start";
    }
  }
  kysymykset = {};
}

}  // namespace
}  // namespace ralvo
