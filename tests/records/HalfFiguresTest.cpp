// SPDX-License-Identifier: MIT
// A figure that lands on a half is the one decimal arithmetic gives wherever
// it is shown: 13 % of 450 kg/ha is 58.5 kg and 59, 270 kg/ha on 7.45 ha is
// 2011.5 kg and 2012, on the planning window, in the stored row, in the
// plan's view, on every sheet that prints it, in the bookkeeping and at next
// year's start; never the 58 or 2011 of a single-precision product.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "commands/UusiSuunnitelma_siirto.h"
#include "cropforms/berries/MarjaPerustelut.h"
#include "cropforms/berries/MarjaTila.h"
#include "cropforms/cereal/ViljaNakyma.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "frame/RollOverQuestions.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/clsLannoitteenKaytto.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/db/Database.h"
#include "platform/report/Job.h"
#include "platform/text/Number.h"
#include "records/Kirjanpitorivi.h"
#include "records/Raportit.h"
#include "records/Suunnitelmasta.h"
#include "records/TilanYhteenveto.h"
#include "records/Tulostusvalinnat.h"
#include "records/tabKirjanpito.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/Varastot.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/StoredPlanParts.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

namespace ralvo::halffigures {
namespace {

using test::ReportPlan;

enum class Ryhma { Vilja, Muut, Nurmi, Marja };

// A crop group's fertilizer slot: the crop planned and the slot (0 to 3; a
// ley's and a berry's 3 is the supplementary one, booked to application 1).
struct Paikka {
  Ryhma ryhma;
  const char* kasvi;
  int paikka;
};

std::ostream& operator<<(std::ostream& o, const Paikka& p) {
  return o << p.kasvi << " slot " << p.paikka + 1;
}

// Every crop group's fertilizer slots: a spring cereal's two, an autumn
// cereal's autumn and spring ones, the other crops' two, a ley's three
// applications and its supplementary one, a berry's likewise.
const Paikka kPaikat[] = {
    {Ryhma::Vilja, "Ohra", 0},
    {Ryhma::Vilja, "Ohra", 1},
    {Ryhma::Vilja, "Syysruis", 0},
    {Ryhma::Vilja, "Syysruis", 1},
    {Ryhma::Muut, "Ruokaperuna", 0},
    {Ryhma::Muut, "Ruokaperuna", 1},
    {Ryhma::Nurmi, "Monivuotinen nurmi", 0},
    {Ryhma::Nurmi, "Monivuotinen nurmi", 1},
    {Ryhma::Nurmi, "Monivuotinen nurmi", 2},
    {Ryhma::Nurmi, "Monivuotinen nurmi", 3},
    {Ryhma::Marja, "berry", 0},
    {Ryhma::Marja, "berry", 1},
    {Ryhma::Marja, "berry", 2},
    {Ryhma::Marja, "berry", 3},
};

// A nutrient of a catalogue fertilizer at an amount that puts it on a half.
struct Puolikas {
  int avain;     // in the catalogue
  int ravinne;   // 0 N, 1 P, 2 K
  int kg;        // kg/ha
  int odotettu;  // per cent x kg / 100, halves up
};

std::ostream& operator<<(std::ostream& o, const Puolikas& c) {
  const tLannoite& l = gLannoitteet[std::size_t(c.avain)];
  return o << l.nimi.str().trimmed().toStdString() << " "
           << "NPK"[c.ravinne] << " at " << c.kg << " kg/ha";
}

// Every delivered fertilizer's nutrients, each at the first amount from 100
// kg/ha that puts it on a half (none for a content of a multiple of 4 %):
// worked in tenths of a per cent, in whole numbers, so that what is expected
// is exact.
std::vector<Puolikas> puolikkaat() {
  std::vector<Puolikas> out;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
    const tLannoite& l = gLannoitteet[i];
    const float pitoisuudet[] = {l.n, l.p, l.k};
    for (int r = 0; r < 3; ++r) {
      const long long kymmenykset = std::llround(double(pitoisuudet[r]) * 10);
      if (kymmenykset <= 0) continue;
      for (int kg = 100; kg < 2000; ++kg)
        if (kymmenykset * kg % 1000 == 500) {
          out.push_back({int(i), r, kg, int((kymmenykset * kg + 500) / 1000)});
          break;
        }
    }
  }
  return out;
}

void nayte() {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(
      0, gLohkonNaytteet.naytteidenLkm() + 1, true, e, e, 0, QStringLiteral("m, multava"),
      QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e, QStringLiteral("Tyydyttävä"), e,
      QStringLiteral("Tyydyttävä"), e, e, e, e, e, e, e, e, e, e);
}

void tyhjenna() {
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  gLannat.PoistaKaikkiLannat();
  for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
}

// One nutrient's figures where each reader gives them: the supply and next
// year's figure (P and K; a fertilizer's N moves no next year).
struct Luvut {
  int ikkuna = 0, rivi = 0, nakyma = 0, kirjanpito = 0;
  int seurIkkuna = 0, seurNakyma = 0, seurKirjanpito = 0;
};

int luku(const QString& teksti) {
  return int(text::valShown(teksti));
}

// What the bookkeeping takes of the row: the year's supply and next year's
// figure.
void kirjanpidosta(const tSuunnitelmanTiedot& tiedot, int r, Luvut& l) {
  test::MuistiRivi rivi;
  KirjaaTaseetSuunnitelmasta(rivi, tiedot);
  const char* const kYht[] = {"yhtN", "yhtP", "yhtK"};
  const char* const kSiirtyva[] = {"siirtyvaN", "siirtyvaP", "siirtyvaK"};
  l.kirjanpito = luku(rivi.kentat.value(QLatin1String(kYht[r])));
  l.seurKirjanpito = luku(rivi.kentat.value(QLatin1String(kSiirtyva[r])));
}

// The slot as the fertilizer chooser leaves it, after the crop's click
// (which empties the slots).
void asetaPaikka(const Paikka& p, int avain, float kg) {
  gValittuLannoite[std::size_t(p.paikka)] = std::int16_t(avain);
  gValittuLannoiteKg[std::size_t(p.paikka)] = kg;
}

// The cereal window with the fertilizer in its slot, the row it stores.
Luvut vilja(const Paikka& p, int r, int avain, float kg, tViljaSuunnitelma& s) {
  tViljaTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  KasviList_Click(t, int(gViljakasvit.indexOf(QString::fromUtf8(p.kasvi))));
  AsetaSatotaso(t, 5500, false);
  asetaPaikka(p, avain, kg);
  t.chkLannoite = true;
  t.chk2Lannoite = !t.syysvilja && p.paikka == 1;
  LaskeViljanSaantiJaSiirtyvat(t);
  Luvut l;
  // An autumn cereal's autumn N is its own figure, its spring N another.
  const bool syysN = t.syysvilja && r == 0 && p.paikka == 0;
  l.ikkuna = t.lblSaanti[std::size_t(syysN ? 3 : r)];
  l.seurIkkuna = r == 1 ? t.txtseurVuodenP : t.txtSeurVuodenK;
  TallennaFrmViljat(t, s);
  const int rivit[] = {s.saantiLanN, s.saantiLanP, s.saantiLanK};
  l.rivi = t.syysvilja && r == 0 && p.paikka == 1 ? s.saantiLanNsvKevat : rivit[r];
  const tViljaNakyma v = ViljanNakyma(s, {});
  const bool kevatN = t.syysvilja && r == 0 && p.paikka == 1;
  l.nakyma = luku(v.lblSaanti[std::size_t(kevatN ? 3 : r)]);
  l.seurNakyma = luku(v.lblSeurVuodelle[std::size_t(r)]);
  kirjanpidosta(suunnitelmanTiedot(s), r, l);
  return l;
}

Luvut muut(const Paikka& p, int r, int avain, float kg, tMuutSuunnitelma& s) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  tMuutTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  MuutKasvi_Click(t, int(gMuutKasvit.indexOf(QString::fromUtf8(p.kasvi))));
  asetaPaikka(p, avain, kg);
  t.chkLannoite = true;
  t.chk2Lannoite = p.paikka == 1;
  LaskeMuutSaantiJaSiirtyvat(t);
  Luvut l;
  l.ikkuna = t.lblSaanti[std::size_t(r)];
  l.seurIkkuna = r == 1 ? t.txtSeurVuodenP : t.txtSeurVuodenK;
  EXPECT_TRUE(TallennaFrmMuut(t, QString(), s));
  const int rivit[] = {s.saantiLanN, s.saantiLanP, s.saantiLanK};
  l.rivi = rivit[r];
  const tNaytaMuutTekstit v = NaytaMuutTekstit(s);
  l.nakyma = luku(v.lblSaanti[std::size_t(r)]);
  l.seurNakyma = luku(v.lblSeurVuodelle[std::size_t(r)]);
  kirjanpidosta(suunnitelmanTiedot(s), r, l);
  return l;
}

// A ley's or a berry's row, which keeps the window's totals, its view and
// the bookkeeping.
template <class R, class V>
void kerroittainLuettu(const R& s, const V& v, int r, Luvut& l) {
  const int rivit[] = {s.lblSaantiYhtN, s.lblSaantiYhtP, s.lblSaantiYhtK};
  l.rivi = rivit[r];
  l.nakyma = luku(v.lblSaanti[std::size_t(r)]);
  l.seurNakyma = luku(v.lblSeurVuodelle[std::size_t(r)]);
  kirjanpidosta(suunnitelmanTiedot(s), r, l);
}

Luvut nurmi(const Paikka& p, int r, int avain, float kg, tNurmiSuunnitelma& s) {
  tNurmiTila t;
  lstKasvi_Click(t, int(gNurmikasvit.indexOf(QString::fromUtf8(p.kasvi))));
  optKorjuukerrat_Click(t, 2);
  if (avain != 0 && p.paikka < 3)
    NurmenLannoiteValittu(t, p.paikka + 1, avain, kg);
  else if (avain != 0)
    NurmenTaydennysValittu(t, 1, avain, kg);
  Luvut l;
  l.ikkuna = t.lblSaantiYht[std::size_t(r)];
  l.seurIkkuna = luku(r == 1 ? t.txtSeurVuodenP : t.txtSeurVuodenK);
  EXPECT_TRUE(TallennaFrmNurmet(t, {}, s));
  kerroittainLuettu(s, NaytaNurmiTekstit(s), r, l);
  // The bookkeeping takes a ley's N and P from the support limit's column.
  if (r < 2) EXPECT_EQ(t.lblEuSaantiYht[std::size_t(r)], l.ikkuna);
  return l;
}

Luvut marja(const Paikka& p, int r, int avain, float kg, tMarjaSuunnitelma& s) {
  tMarjaTila t;
  cmbKasvit_Click(t, 1);
  if (avain != 0 && p.paikka < 3)
    MarjanLannoiteValittu(t, p.paikka + 1, avain, kg);
  else if (avain != 0)
    MarjanTaydennysValittu(t, 1, avain, kg);
  Luvut l;
  l.ikkuna = t.lblSaantiYht[std::size_t(r)];
  l.seurIkkuna = luku(r == 1 ? t.lblSeurVuodenP : t.txtSeurVuodenK);
  EXPECT_TRUE(TallennaFrmMarjat(t, {}, s));
  kerroittainLuettu(s, NaytaMarjaTekstit(s), r, l);
  return l;
}

// The slot holding the fertilizer (key 0: empty), the window planned and
// stored; the row kept for a plan file.
struct Rivi {
  tViljaSuunnitelma vilja;
  tMuutSuunnitelma muut;
  tNurmiSuunnitelma nurmi;
  tMarjaSuunnitelma marja;
};

Luvut suunnittele(const Paikka& p, int r, int avain, float kg, Rivi& rivi) {
  tyhjenna();
  nayte();
  switch (p.ryhma) {
    case Ryhma::Vilja:
      return vilja(p, r, avain, kg, rivi.vilja);
    case Ryhma::Muut:
      return muut(p, r, avain, kg, rivi.muut);
    case Ryhma::Nurmi:
      return nurmi(p, r, avain, kg, rivi.nurmi);
    case Ryhma::Marja:
      break;
  }
  return marja(p, r, avain, kg, rivi.marja);
}

class HalfFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    tyhjenna();
    viestit.acceptAll();
    ASSERT_TRUE(LueLannoitteet(luettelo.path(), gLannoitteet));
  }
  void TearDown() override { tyhjenna(); }

  test::TempPlan luettelo{QStringLiteral("luettelo")};
  test::MessageScript viestit;
};

// Every delivered fertilizer of the catalogue in every crop group's slots,
// each nutrient at an amount that puts it on a half: the window's supply,
// the stored row's, the plan view's and the bookkeeping's are the figure
// decimal arithmetic gives, and next year's figure is worked from it, the
// same on the window, in the view and in the bookkeeping.
TEST_F(HalfFigures, EveryCatalogueFertilizerOnAHalfInEverySlot) {
  const std::vector<Puolikas> tapaukset = puolikkaat();
  ASSERT_GE(tapaukset.size(), 40u);
  for (const Paikka& p : kPaikat)
    for (const Puolikas& c : tapaukset) {
      SCOPED_TRACE(testing::Message() << p << ", " << c);
      Rivi rivi;
      // Without the fertilizer, next year's figure is the need's.
      const Luvut ilman = suunnittele(p, c.ravinne, 0, 0, rivi);
      const Luvut l = suunnittele(p, c.ravinne, c.avain, float(c.kg), rivi);
      EXPECT_EQ(l.ikkuna, c.odotettu) << "the window";
      EXPECT_EQ(l.rivi, c.odotettu) << "the stored row";
      EXPECT_EQ(l.nakyma, c.odotettu) << "the plan's view";
      EXPECT_EQ(l.kirjanpito, c.odotettu) << "the bookkeeping";
      if (c.ravinne == 0) continue;
      EXPECT_EQ(l.seurNakyma, l.seurIkkuna) << "next year in the plan's view";
      EXPECT_EQ(l.seurKirjanpito, l.seurIkkuna) << "next year in the bookkeeping";
      // Above the need the half rounds up whichever way the window rounds.
      if (c.odotettu + ilman.seurIkkuna > 0)
        EXPECT_EQ(l.seurIkkuna, c.odotettu + ilman.seurIkkuna) << "next year on the window";
    }
}

// ---------------------------------------------------------------- kilos on a half

// An area with two decimals (in hundredths of a hectare) and a rate whose
// product puts a fertilizer's kilos on a half, worked in whole numbers.
struct Kilot {
  int sadasosat;
  int kgHa;
  int ylos() const { return (sadasosat * kgHa + 50) / 100; }  // Int(x + 0.5)
  float ala() const { return float(sadasosat) / 100; }
};

std::ostream& operator<<(std::ostream& o, const Kilot& c) {
  return o << c.kgHa << " kg/ha on " << c.sadasosat / 100 << "." << c.sadasosat % 100 << " ha";
}

// The berry, grain and dairy farms' figures first (270 kg/ha on 7.45 ha,
// 2011.5; 450 kg/ha on 3.85 ha, 1732.5), with an odd and an even whole part,
// then every area ending in 5 hundredths up to 9.95 ha at rates of 50 to 750.
constexpr std::size_t kTilojenLuvut = 11;
std::vector<Kilot> kilot() {
  std::vector<Kilot> out{{745, 270}, {255, 250}, {255, 50}, {115, 650}, {115, 150}, {65, 750},
                         {65, 150},  {235, 250}, {35, 150}, {385, 450}, {745, 450}};
  for (int h = 5; h < 1000; h += 10)
    for (const int kgHa : {50, 150, 250, 270, 650, 750}) out.push_back({h, kgHa});
  return out;
}

// The bookkeeping's total of every slot at every area and rate on a half:
// kg/ha x the area as the plan shows it, halves up, as every sheet prints it.
TEST_F(HalfFigures, TheBookkeepingTakesEveryKiloTotalOnAHalfFromTheShownArea) {
  for (const Paikka& p : kPaikat) {
    Rivi rivi;
    suunnittele(p, 2, 25, 100, rivi);  // Kaliumsulfaatti 0-0-41 in the slot
    for (const Kilot& c : kilot()) {
      SCOPED_TRACE(testing::Message() << p << ", " << c);
      tSuunnitelmanTiedot tiedot = p.ryhma == Ryhma::Vilja   ? suunnitelmanTiedot(rivi.vilja)
                                   : p.ryhma == Ryhma::Muut  ? suunnitelmanTiedot(rivi.muut)
                                   : p.ryhma == Ryhma::Nurmi ? suunnitelmanTiedot(rivi.nurmi)
                                                             : suunnitelmanTiedot(rivi.marja);
      tiedot.lannoitteet[std::size_t(p.paikka)].kgHa = float(c.kgHa);
      test::MuistiRivi kirjanpito;
      ASSERT_TRUE(KirjaaLannoitteetSuunnitelmasta(kirjanpito, tiedot, c.ala()));
      EXPECT_EQ(kirjanpito.kentat.value(QStringLiteral("lannoite%1KgYht").arg(p.paikka + 1))
                    .toStdString(),
                std::to_string(c.ylos()));
    }
  }
}

QString lohkonNimi(std::size_t i) {
  return QStringLiteral("Lohko ") + QChar(u'A' + int(i / 26)) + QChar(u'a' + int(i % 26));
}

QString koodi(Ryhma r) {
  return r == Ryhma::Vilja   ? kVilja
         : r == Ryhma::Muut  ? kMuut
         : r == Ryhma::Nurmi ? kNurmi
                             : kMarja;
}

// A sheet the print window prints: its template and formula 0.
struct Arkki {
  QString pohja, kaava;
};

// The crop group's sheets from the print window's own list of reports: the
// plan of each option of the group (its memo left out), then the same
// option's sheets of one application, first to third.
std::vector<Arkki> ryhmanArkit(Ryhma r) {
  // The print window's groups, 0 cereals to 3 berries.
  const QString kRyhmat[] = {kVilja, kNurmi, kMuut, kMarja};
  std::vector<Arkki> out;
  for (int optio = 0; optio < kTulosteita; ++optio) {
    const int ryhma = OptionKasviryhma(optio);
    if (ryhma < 0 || kRyhmat[ryhma] != koodi(r)) continue;
    tTulostusvalinnat v;
    v.optio = optio;
    v.eiMuistilappua = true;
    out.push_back({Raporttipohja(v), Kaava0(v)});
    v.vainKerralta = true;
    for (v.kerta = 1; v.kerta <= 3; ++v.kerta) out.push_back({Raporttipohja(v), Kaava0(v)});
  }
  return out;
}

// A sheet's text, every run of blanks one blank; a crop sheet's formula as
// the print window gives it.
QString sivu(const QString& polku, const QString& kansio, const QString& nimi,
             const QString& kaava = {}) {
  report::Job j;
  j.dataFile = polku;
  j.templatePath = ReportPlan::dataFile(nimi);
  j.formula0 = kaava;
  j.destination = report::Destination::PdfFile;
  j.pdfFile = kansio + QStringLiteral("/puolikkaat.pdf");
  const report::Result r = j.run();
  EXPECT_TRUE(r.ok) << nimi.toStdString() << ": " << r.description.toStdString();
  return test::pdfLayoutText(j.pdfFile).simplified();
}

// A summary report's template from the print window's list.
QString raportti(int optio) {
  tTulostusvalinnat v;
  v.optio = optio;
  return Raporttipohja(v);
}

// The report table's lines as the last summary stored them for its
// template, each column trimmed.
std::vector<QStringList> raporttirivit(const QString& polku) {
  db::Database d(polku);
  std::vector<QStringList> out;
  for (db::Recordset rs = d.openTable(QStringLiteral("YHTEENVETO")); !rs.eof(); rs.moveNext()) {
    QStringList r;
    for (int i = 1; i <= 5; ++i)
      r << rs.field(QStringLiteral("sarake%1").arg(i)).toText().trimmed();
    out.push_back(r);
  }
  return out;
}

// "Lannoitteet levityskerroittain" as stored: each fertilizer's line is the
// sum of its parcels' lines under it, column by column, and the grand total
// the sum of the fertilizers' lines.
void tarkistaLevityskerroittain(const std::vector<QStringList>& rivit) {
  using Luvut = std::array<long long, 4>;
  const auto luvut = [](const QStringList& r) {
    Luvut a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = r.value(int(i) + 1).toLongLong();
    return a;
  };
  const auto lisaa = [](Luvut& a, const Luvut& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  };
  Luvut kaikki{}, lohkoista{};
  std::optional<Luvut> lannoite;
  bool loppusumma = false;
  for (const QStringList& r : rivit) {
    if (r[0].startsWith(u'-')) {
      lisaa(lohkoista, luvut(r));
    } else if (r[0].isEmpty()) {
      if (lannoite) {
        EXPECT_EQ(*lannoite, lohkoista) << "the parcels' lines under a fertilizer's";
        lisaa(kaikki, *lannoite);
      }
      lannoite.reset();
    } else if (r[0].startsWith(QStringLiteral("***"))) {
      EXPECT_EQ(luvut(r), kaikki) << "the grand total";
      loppusumma = true;
    } else {
      lannoite = luvut(r);
      lohkoista = {};
    }
  }
  EXPECT_TRUE(loppusumma);
}

// The parcel's plan read into the whole farm's summaries, as the plan window
// reads each parcel of its list.
void lueYhteenvetoon(const QString& polku, std::int32_t avain) {
  tyhjenna();
  ASSERT_TRUE(LueLohkoJaSuunnitelma(kUusi, polku, avain));
  const QString koodi = gLohko.tauluTamaVuosi;
  std::int16_t rivi = 0;
  const QString teksti = koodi == kVilja   ? PaivitaViljaYhteenveto(avain, rivi)
                         : koodi == kNurmi ? PaivitaNurmiYhteenveto(avain, rivi)
                         : koodi == kMuut  ? PaivitaMuutYhteenveto(avain, rivi)
                                           : PaivitaMarjaYhteenveto(avain, rivi);
  KirjaaSuunniteltuLohko(avain, koodi, rivi, teksti);
}

// The part of a sheet's text from the parcel's name to the next parcel's.
QString lohkonOsa(const QString& teksti, const QString& nimi) {
  const qsizetype alku = teksti.indexOf(nimi + u' ');
  EXPECT_GE(alku, 0) << nimi.toStdString() << " not on the sheet";
  if (alku < 0) return {};
  const qsizetype loppu = teksti.indexOf(QStringLiteral("Lohko "), alku + nimi.size());
  return teksti.mid(alku, loppu < 0 ? -1 : loppu - alku);
}

// Parcels of every area and rate above, each planned in one slot of one crop
// group in turn: the kilos the group's sheets, "Lannoitteet
// levityskerroittain" (a parcel's, a fertilizer's and the grand total) and
// the bookkeeping give. Beside them the autumn rye of the grain farm, K
// 18 + 58.5 from two slots: 77 on its window, in its row, on its sheet and
// in the bookkeeping, and next year's start as its window says.
TEST_F(HalfFigures, KilosAndSuppliesOnAHalfPrintAsTheWindowShowsThem) {
  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  test::TempPlan plan(QStringLiteral("puolikkaat"));
  test::rawSql(plan.path(),
               "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, laidunvyohyke, "
               "sSuunnittelutapa, iVahennettyLannoitus, iLaajaperainenNurmituotanto) "
               "VALUES ('Koetila', '2025', 0, 0, 'Tarkennettu', 2, 2);");
  // The farms' figures, and every area ending in 5 hundredths in steps of 0.30 ha.
  std::vector<Kilot> tapaukset = kilot();
  tapaukset.resize(kTilojenLuvut);
  for (int h = 5; h < 1000; h += 30) tapaukset.push_back({h, h % 60 == 5 ? 270 : 150});
  struct Lohko {
    QString nimi;
    std::int32_t avain = 0;
    Paikka paikka;
    Kilot kilot;
    int kirjanpito = 0;
    QString kgHa, yht;  // the bookkeeping's texts
  };
  std::vector<Lohko> lohkot;
  constexpr int kLannoite = 25;  // Kaliumsulfaatti 0-0-41
  const auto lisaa = [&](const QString& nimi, float ala, std::int32_t& avain) {
    tyhjenna();
    nayte();
    tLohko l;
    l.Lohko = nimi;
    l.perLohTunnus = QStringLiteral("9%1").arg(lohkot.size() + 10);
    l.kasvuLohTunnus = QStringLiteral("A");
    l.Pala = ala;
    l.tauluTamaVuosi = kUusi;
    ASSERT_TRUE(addParcelWithSamples(plan.path(), l, gLohkonNaytteet, avain));
    gLohko = l;
  };
  // Held open in one transaction: every store below joins it, and the plan
  // is written to disk once.
  std::optional<db::Database> pidetty(plan.path());
  std::optional<db::Transaction> tx(*pidetty);
  for (std::size_t i = 0; i < tapaukset.size(); ++i) {
    Lohko l{lohkonNimi(i), 0, kPaikat[i % std::size(kPaikat)], tapaukset[i], 0};
    SCOPED_TRACE(testing::Message() << l.paikka << ", " << l.kilot);
    lisaa(l.nimi, l.kilot.ala(), l.avain);
    Rivi rivi;
    suunnittele(l.paikka, 2, kLannoite, float(l.kilot.kgHa), rivi);
    test::MuistiRivi kirjanpito;
    const QString k = koodi(l.paikka.ryhma);
    const auto tallenna = [&](auto& r, auto sarakkeet) {
      test::tallennaKaavioon("HalfFigures", plan.path(), k, l.avain, r, sarakkeet, gLannat);
      const tSuunnitelmanTiedot tiedot = suunnitelmanTiedot(r);
      EXPECT_TRUE(KirjaaLannoitteetSuunnitelmasta(kirjanpito, tiedot, gLohko.Pala));
      KirjaaTaseetSuunnitelmasta(kirjanpito, tiedot);
      test::kirjanpitoKaavioon(plan.path(), l.avain, kirjanpito.kentat);
    };
    switch (l.paikka.ryhma) {
      case Ryhma::Vilja:
        tallenna(rivi.vilja, viljaSarakkeet());
        break;
      case Ryhma::Muut:
        tallenna(rivi.muut, muutSarakkeet());
        break;
      case Ryhma::Nurmi:
        tallenna(rivi.nurmi, nurmiSarakkeet());
        break;
      case Ryhma::Marja:
        tallenna(rivi.marja, marjaSarakkeet());
        break;
    }
    const QString sarake = QStringLiteral("lannoite%1Kg").arg(l.paikka.paikka + 1);
    l.kgHa = kirjanpito.kentat.value(sarake + QStringLiteral("Ha"));
    l.yht = kirjanpito.kentat.value(sarake + QStringLiteral("Yht"));
    l.kirjanpito = l.yht.toInt();
    lohkot.push_back(l);
  }
  // The autumn rye: 12 % K at 150 kg/ha in autumn and 13 % at 450 in spring.
  const QString ruis = QStringLiteral("Ruis");
  std::int32_t ruisAvain = 0;
  lisaa(ruis, 5, ruisAvain);
  tViljaTila t;
  t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  KasviList_Click(t, int(gViljakasvit.indexOf(QStringLiteral("Syysruis"))));
  AsetaSatotaso(t, 5500, false);
  gValittuLannoite = {11, 33, 0, 0};  // Nurmen NPK 20-2-12, Juurikas NPK 16-3-13
  gValittuLannoiteKg = {150, 450, 0, 0};
  t.chkLannoite = true;
  LaskeViljanSaantiJaSiirtyvat(t);
  EXPECT_EQ(t.lblSaanti[2], 77) << "the window's K";
  tViljaSuunnitelma ruisRivi;
  TallennaFrmViljat(t, ruisRivi);
  EXPECT_EQ(ruisRivi.saantiLanK, 77) << "the stored K";
  EXPECT_EQ(ruisRivi.saantiLanP, t.lblSaanti[1]) << "the stored P, 3 + 13.5";
  const int ruisSeurK = t.txtSeurVuodenK;
  test::tallennaKaavioon("HalfFigures", plan.path(), kVilja, ruisAvain, ruisRivi, viljaSarakkeet(),
                         gLannat);
  {
    test::MuistiRivi kirjanpito;
    const tSuunnitelmanTiedot tiedot = suunnitelmanTiedot(ruisRivi);
    KirjaaTaseetSuunnitelmasta(kirjanpito, tiedot);
    EXPECT_EQ(kirjanpito.kentat.value(QStringLiteral("yhtK")).toStdString(), "77")
        << "the bookkeeping's K";
    // The bookkeeping row as "Suunnitelmasta" leaves it, for next year's start.
    test::kirjanpitoKaavioon(plan.path(), ruisAvain, kirjanpito.kentat);
  }
  tx->commit();
  tx.reset();
  pidetty.reset();
  tyhjenna();
  {
    const QString osa = lohkonOsa(
        sivu(plan.path(), plan.folder(), "viljR90.rpt", QStringLiteral("mLappu=//")), ruis);
    EXPECT_TRUE(osa.contains(QStringLiteral(" K 77 "))) << osa.toStdString();
    EXPECT_TRUE(
        osa.contains(QStringLiteral(" K %1").arg(text::format(ruisSeurK, QStringLiteral("+0;-0")))))
        << osa.toStdString();
  }
  for (const Ryhma r : {Ryhma::Vilja, Ryhma::Muut, Ryhma::Nurmi, Ryhma::Marja}) {
    // The group's sheet, and its sheets of one application (the slot's
    // kilos on the one of its application).
    const std::vector<Arkki> arkit = ryhmanArkit(r);
    ASSERT_EQ(arkit.size(), 4u) << koodi(r).toStdString() << ": no sheets in the print window";
    const QString teksti = sivu(plan.path(), plan.folder(), arkit[0].pohja, arkit[0].kaava);
    QStringList kerroittain;
    for (std::size_t i = 1; i < arkit.size(); ++i)
      kerroittain << sivu(plan.path(), plan.folder(), arkit[i].pohja, arkit[i].kaava);
    for (const Lohko& l : lohkot) {
      if (l.paikka.ryhma != r) continue;
      SCOPED_TRACE(testing::Message() << l.paikka << ", " << l.kilot);
      const QString kilot = QStringLiteral(" %1 kg ").arg(l.kilot.ylos());
      const QString osa = lohkonOsa(teksti, l.nimi) + u' ';
      EXPECT_TRUE(osa.contains(kilot)) << arkit[0].pohja.toStdString() << ": " << osa.toStdString();
      QString kerran;
      for (const QString& k : kerroittain) kerran += lohkonOsa(k, l.nimi) + u' ';
      EXPECT_TRUE(kerran.contains(kilot))
          << arkit[1].pohja.toStdString() << ": " << kerran.toStdString();
    }
  }
  // The bookkeeping takes the sheets' figure, and its tab, working the
  // total out again from the kg/ha as it stands, asks nothing.
  for (const Lohko& l : lohkot) {
    SCOPED_TRACE(testing::Message() << l.paikka << ", " << l.kilot);
    EXPECT_EQ(l.kirjanpito, l.kilot.ylos()) << "the bookkeeping";
    const tKokonaismaara tab = kokonaismaaraHehtaarilta(l.kilot.ala(), l.kgHa, l.yht);
    EXPECT_FALSE(tab.kysy) << "the tab asks about " << l.yht.toStdString();
    EXPECT_EQ(tab.teksti.toStdString(), l.yht.toStdString()) << "the tab";
  }
  // The fertilizer's kilos, all and by application, as the parcels' lines
  // sum them; the grass and berry parcels' by application apart.
  long long kg = 0;
  long long kerroin[3] = {0, 0, 0}, nurmetJaMarjat[3] = {0, 0, 0};
  for (const Lohko& l : lohkot) {
    kg += l.kilot.ylos();
    const Paikka& p = l.paikka;
    const int kerta = p.paikka < 3 ? p.paikka : 0;  // a ley's and a berry's 4th to the 1st
    kerroin[kerta] += l.kilot.ylos();
    if (p.ryhma == Ryhma::Nurmi || p.ryhma == Ryhma::Marja) nurmetJaMarjat[kerta] += l.kilot.ylos();
  }
  // "Lannoitteet levityskerroittain": each parcel's kilos; the fertilizer's
  // line and the grand total the sums of the lines under them.
  ASSERT_TRUE(LueLannoitteet(plan.path(), gLannoitteet));
  ASSERT_TRUE(TeeLannoitteetLevityskerroittain(plan.path()));
  const QString kerroittain = sivu(plan.path(), plan.folder(), raportti(22));
  for (const Lohko& l : lohkot) {
    SCOPED_TRACE(testing::Message() << "lalajr90.rpt: " << l.paikka << ", " << l.kilot);
    const QString rivi = QStringLiteral("- %1, A %2 ").arg(l.nimi).arg(l.kilot.ylos());
    EXPECT_TRUE(kerroittain.contains(rivi)) << rivi.toStdString();
  }
  const QString lannoite = QStringLiteral("Kaliumsulfaatti 0-0-41 %1 %2 %3 %4 ")
                               .arg(kg)
                               .arg(kerroin[0])
                               .arg(kerroin[1])
                               .arg(kerroin[2]);
  EXPECT_TRUE(kerroittain.contains(lannoite)) << kerroittain.toStdString();
  const QString yhteensa = QStringLiteral("KAIKKI LANNOITTEET YHTEENSÄ *** %1 %2 %3 %4")
                               .arg(kg + 750 + 2250)  // the rye's two
                               .arg(kerroin[0] + 750)
                               .arg(kerroin[1] + 2250)
                               .arg(kerroin[2]);
  EXPECT_TRUE(kerroittain.contains(yhteensa)) << kerroittain.toStdString();
  tarkistaLevityskerroittain(raporttirivit(plan.path()));
  // The plan window's list of the fertilizers' use alike: each parcel's
  // kilos, and the fertilizer's, all and by application, their sums.
  {
    std::vector<clsLannoitteenKaytto> kaytot;
    ASSERT_TRUE(LaskeLannoitemaaratLohkoittain(plan.path(), kaytot));
    QStringList lista;
    for (const Listarivi& r : kayttolistanRivit(kaytot, gLannoitteet)) lista << r.teksti;
    for (const Lohko& l : lohkot)
      EXPECT_TRUE(lista.contains(QStringLiteral("   %1, A\t%2 kg").arg(l.nimi).arg(l.kilot.ylos())))
          << l.nimi.toStdString();
    const QString otsikko = QStringLiteral("\t%1 kg (I= %2 kg, II= %3 kg, III= %4 kg)")
                                .arg(kg)
                                .arg(kerroin[0])
                                .arg(kerroin[1])
                                .arg(kerroin[2]);
    EXPECT_EQ(lista.filter(QStringLiteral("Kaliumsulfaatti")).join(u'|').toStdString(),
              (QStringLiteral("Kaliumsulfaatti  0-0-41") + otsikko).toStdString());
  }

  // "Tilan yhteenveto": the fertilizer's need and the amount to order (no
  // stock) are the sum of its parcels' kilos on the sheets, the grass and
  // berry parcels' by application likewise.
  gYhteenvedot = PlanSummaries{};
  for (const Lohko& l : lohkot) lueYhteenvetoon(plan.path(), l.avain);
  lueYhteenvetoon(plan.path(), ruisAvain);
  LaskeLannoiteVarastot();
  ASSERT_TRUE(TeeTilanYhteenveto(plan.path(), 0, 0));
  {
    std::vector<QStringList> rivit;
    for (const QStringList& r : raporttirivit(plan.path()))
      if (r[0].startsWith(QStringLiteral("Kaliumsulfaatti"))) rivit.push_back(r);
    ASSERT_EQ(rivit.size(), 2u) << "the use and the applications";
    EXPECT_EQ(rivit[0].mid(1, 3).join(u'|').toStdString(),
              QStringLiteral("%1|0|%1").arg(kg).toStdString())
        << "need, from stock, to order";
    EXPECT_EQ(rivit[1].mid(1, 3).join(u'|').toStdString(), QStringLiteral("%1|%2|%3")
                                                               .arg(nurmetJaMarjat[0])
                                                               .arg(nurmetJaMarjat[1])
                                                               .arg(nurmetJaMarjat[2])
                                                               .toStdString())
        << "by application";
  }
  // "Ravinteet yhteensä": the fertilizer's kilos alike.
  ASSERT_TRUE(TeeRavinteetYhteensa(plan.path()));
  {
    QStringList rivit;
    for (const QStringList& r : raporttirivit(plan.path()))
      if (r[0].startsWith(QStringLiteral("Kaliumsulfaatti"))) rivit << r[0];
    EXPECT_EQ(rivit.size(), 1);
    EXPECT_TRUE(rivit.value(0).endsWith(QStringLiteral(", %1 kg").arg(kg)))
        << rivit.value(0).toStdString();
  }

  // Next year's start of the rye: the plan rolled over takes the K its
  // window carries over.
  tValintaikkunat& kysymykset = valintaikkunat();
  kysymykset.kysyVuosi = [] { return QStringLiteral("2026"); };
  kysymykset.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
  kysymykset.naytaVaroitus = [] {};
  const QString seuraava = plan.folder() + QStringLiteral("/seuraava.s90");
  ASSERT_TRUE(QFile::copy(ReportPlan::dataFile(QStringLiteral("suunR90.db")), seuraava));
  QFile::setPermissions(seuraava, QFile::permissions(seuraava) | QFile::WriteOwner);
  QString tila, vuosi;
  const std::int16_t siirretty =
      TeeSeuraavanVuodenSuunnitelma(plan.path(), seuraava, false, tila, vuosi);
  kysymykset = {};
  ASSERT_EQ(siirretty, -1) << viestit.texts().join(u'|').toStdString();
  db::Database d(seuraava);
  db::Recordset rs =
      d.openQuery(QStringLiteral("SELECT edVuodenK FROM LOHKOT WHERE TRIM(Lohko) = ?"), {ruis});
  ASSERT_FALSE(rs.eof());
  // Stored as last year's correction, with the opposite sign.
  EXPECT_EQ(rs.field(QStringLiteral("edVuodenK")).toInt16(), -ruisSeurK) << "next year's start";
}

// A parcel's m3 of a manure on a half, spread in spring or in autumn: the
// bookkeeping takes the figure halves up and its tab asks nothing; "Tilan
// yhteenveto" prints the type's spring, summer and autumn m3 and a total that
// is their sum, and "Ravinteet yhteensä" that total.
TEST_F(HalfFigures, ManureM3OnAHalfIsOneFigureAndItsTotalTheSumOfItsParts) {
  const struct {
    Kilot m3;
    std::int16_t levitystapa;  // 1 spring, 3 autumn
  } tapaukset[] = {
      {{115, 30}, 1}, {{235, 30}, 1}, {{65, 50}, 1},  // 34.5, 70.5, 32.5
      {{255, 50}, 3}, {{745, 30}, 3}, {{35, 50}, 3},  // 127.5, 223.5, 17.5
  };
  constexpr std::int32_t kLaji = 4;
  gKaytetytLannat.PoistaKaikkiLannat();
  long long kevat = 0, syksy = 0;  // hundredths of m3
  std::int32_t avain = 1;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.m3.kgHa << " m3/ha on " << t.m3.ala() << " ha");
    clsColLanta lannat;
    clsLanta l;
    l.keyLantalaji = kLaji, l.lantanimi = QStringLiteral("Naudan liete");
    l.maara = float(t.m3.kgHa), l.tilPaino = 1000, l.levitystapa = t.levitystapa;
    l.milleLevityskerralle = 1;
    lannat.LisaaLanta(l);
    ASSERT_TRUE(gKaytetytLannat.LisaaLohkonLannat(lannat, avain++, t.m3.ala()));
    test::MuistiRivi rivi;
    ASSERT_TRUE(KirjaaLannatSuunnitelmasta(rivi, lannat, t.m3.ala()));
    const QString yht = rivi.kentat.value(QStringLiteral("lantaM3Yht"));
    EXPECT_EQ(yht, QString::number(t.m3.ylos())) << "the bookkeeping";
    const tKokonaismaara tab =
        kokonaismaaraHehtaarilta(t.m3.ala(), rivi.kentat.value(QStringLiteral("lantaM3Ha")), yht);
    EXPECT_FALSE(tab.kysy) << "the tab asks about " << yht.toStdString();
    (t.levitystapa == 1 ? kevat : syksy) += t.m3.sadasosat * t.m3.kgHa;
  }
  gLantalajit.resize(1);
  tLantalaji laji;
  laji.keyLantalaji = kLaji, laji.nimi = QStringLiteral("Naudan liete");
  laji.NPit = 2.7f, laji.PPit = 0.5f, laji.KPit = 3.1f, laji.kgM3 = 1000;
  gLantalajit.push_back(laji);
  LaskeLantaVarastot();
  // One planned parcel, so that the summary has something to sum.
  gYhteenvedot = PlanSummaries{};
  tViljaYhteenveto vilja;
  vilja.txtKasvilaji = QStringLiteral("Ohra"), vilja.Pala = 1;
  gYhteenvedot.vilja.push_back(vilja);
  test::TempPlan plan(QStringLiteral("lanta"));
  ASSERT_TRUE(TeeTilanYhteenveto(plan.path(), 0, 0));
  QStringList rivi;
  for (const QStringList& r : raporttirivit(plan.path()))
    if (r[0] == u"Naudan liete") rivi = r;
  // Each time's m3 halves up: 137.5 and 368.5.
  const long long keva = (kevat + 50) / 100, syys = (syksy + 50) / 100;
  EXPECT_EQ(rivi.mid(1, 3).join(u'|').toStdString(),
            QStringLiteral("%1/ 0|%2|%3").arg(keva).arg(syys).arg(keva + syys).toStdString())
      << "spring/summer, autumn, all";
  ASSERT_TRUE(TeeRavinteetYhteensa(plan.path()));
  QString ravinteet;
  for (const QStringList& r : raporttirivit(plan.path()))
    if (r[0].startsWith(QStringLiteral("Naudan liete"))) ravinteet = r[0];
  EXPECT_EQ(ravinteet.toStdString(),
            QStringLiteral("Naudan liete,  %1 m3").arg(keva + syys).toStdString());
  gKaytetytLannat.PoistaKaikkiLannat();
  gYhteenvedot = PlanSummaries{};
  gLantalajit.resize(1);
}

}  // namespace
}  // namespace ralvo::halffigures
