// SPDX-License-Identifier: MIT
// The farm summary's lines from the whole-farm plan summaries.
#include <gtest/gtest.h>

#include "plandb/Tulosterivit.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/basLANLOMAKE.h"
#include "records/TilanYhteenveto.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

namespace {

// Fills the global plan summaries by hand, has MuodostaTilanYhteenveto build the farm report and
// compares the rows it leaves in gTulosterivit as text. tilanRivit joins the four columns of a row
// with bars, and osio then cuts one section out by its heading, so a test can check a section
// without knowing where it stands. The inputs are global lists that the tests append to; a
// leftover parcel or fertilizer would enter the sums, which is why the looping tests reset them on
// each pass. The last test goes through TeeTilanYhteenveto and a plan file instead.
QStringList tilanRivit() {
  QStringList l;
  for (const ralvo::tTulosterivi& r : ralvo::gTulosterivit)
    l << r.sarake1 + "|" + r.sarake2 + "|" + r.sarake3 + "|" + r.sarake4;
  return l;
}

// The lines after a heading, up to the next empty line.
QStringList osio(const QStringList& rivit, const QString& otsikko) {
  QStringList l;
  const qsizetype i = rivit.indexOf(otsikko);
  // indexOf gives -1 for a missing heading, and the check on i then yields an empty list instead
  // of the report's first lines. A row of four empty columns joins to three bare bars and ends the
  // section; the spacer rows among the crop areas hold single spaces, so they would not end it.
  for (qsizetype j = i + 1; i >= 0 && j < rivit.size() && rivit[j] != QStringLiteral("|||"); ++j)
    l << rivit[j];
  return l;
}

void vilja(const char* kasvi, float ala) {
  ralvo::tViljaYhteenveto r;
  r.txtKasvilaji = QString::fromUtf8(kasvi);
  r.Pala = ala;
  ralvo::gViljaYhteenvedot.push_back(r);
}

ralvo::tLannoite tilanLannoite(const char* nimi, float kaytetty, float alussa, float varasto) {
  ralvo::tLannoite l;
  l.nimi = QString::fromUtf8(nimi);
  l.NPK = QStringLiteral("20-3-9");
  // Three floats in a row are easy to swap: used, at the start, left. The arguments 300, 500, 200
  // mean 500 kg at the start, 300 used and 200 left.
  l.kaytetty = kaytetty, l.aloitusvarasto = alussa, l.varasto = varasto;
  return l;
}

}  // namespace

TEST(TilanYhteenveto, CropAreasByNameInFirstMetOrderWithSubtotals) {
  // Ohra is met before Kaura although it sorts after it, so the expected rows tell first-met order
  // from alphabetical order. Its two parcels merge into one row: 2 + 3.5 = 5.5 ha, which is 55 %
  // of the 10 ha passed in.
  vilja("Ohra", 2.0f);
  vilja("Kaura", 1.25f);
  vilja("Ohra", 3.5f);
  ralvo::tNurmiYhteenveto n;
  n.Pala = 1;
  n.optTuotantomuoto = 0;
  ralvo::gNurmiYhteenvedot.push_back(n);
  n.optTuotantomuoto = 1;
  ralvo::gNurmiYhteenvedot.push_back(n);
  n.optTuotantomuoto = 5;  // no known form: no area anywhere
  ralvo::gNurmiYhteenvedot.push_back(n);
  ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(0, 10.0));
  const QStringList r = tilanRivit();
  // Names are padded to 33 characters with the indent: 4 + 4 + 25 for Ohra, 4 + 5 + 24 for Kaura.
  // The subtotal rows are not padded.
  const QString ohra = QStringLiteral("    Ohra") + QString(25, ' ');
  // The grand total is 6.75 + 2 = 8.75 ha; if the parcel of form 5 were counted it would be 9.75.
  EXPECT_EQ(r.mid(0, 10),
            (QStringList{
                QStringLiteral("ERI KASVIEN VILJELYALA|ha.|% p-alasta| "),
                ohra + QStringLiteral("|5,50|55,0| "),
                QStringLiteral("    Kaura") + QString(24, ' ') + QStringLiteral("|1,25|12,5| "),
                QStringLiteral("    ** Viljat ja rypsi yhteensä:|*6,75|*67,5| "),
                QStringLiteral(" | | | "),
                QStringLiteral("    Säilörehu") + QString(20, ' ') + QStringLiteral("|1,00|10,0| "),
                QStringLiteral("    Laidun") + QString(23, ' ') + QStringLiteral("|1,00|10,0| "),
                QStringLiteral("    ** Nurmet yhteensä:|*2,00|*20,0| "), QStringLiteral(" | | | "),
                QStringLiteral("    Kaikki suunnitellut lohkot|8,75|87,5| ")}));
}

TEST(TilanYhteenveto, AmountsToOrderByRounding) {
  struct Tapaus {
    float tarve;
    int pyoristys;
    const char* tilattava;
  };
  // With nothing in store the whole need is ordered, raised to the next multiple of the rounding
  // step: 130 by 40 gives 160 and by 650 gives 650. 120 is already 3 x 40 and stays, and a step of
  // 0 means no rounding.
  for (const Tapaus& t : {Tapaus{130, 40, "160"}, Tapaus{130, 650, "650"}, Tapaus{120, 40, "120"},
                          Tapaus{130, 0, "130"}}) {
    // Drops the previous pass's fertilizer but keeps element 0, a placeholder; real entries start
    // at index 1.
    ralvo::gLannoitteet.resize(1);
    ralvo::gLannoitteet.push_back(tilanLannoite("Y-lannos", t.tarve, 0, 0));
    ralvo::gViljaYhteenvedot.resize(1);
    vilja("Ohra", 1);
    ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(t.pyoristys, 1));
    EXPECT_EQ(osio(tilanRivit(),
                   QStringLiteral("LANNOITTEIDEN KÄYTTÖ|tarve kg|varastosta kg|tilattava kg")),
              QStringList{QStringLiteral("    Y-lannos  20-3-9|") + QString::number(t.tarve) +
                          QStringLiteral("|0|") + QString::fromUtf8(t.tilattava)})
        << t.pyoristys;
  }
}

TEST(TilanYhteenveto, StocksAndGrassFertilizersByApplication) {
  // Lands at index 1 behind the placeholder, which is what lan1Ind and lan4Ind below refer to.
  ralvo::gLannoitteet.push_back(tilanLannoite("Y-lannos", 300, 500, 200));
  ralvo::tNurmiYhteenveto n;
  n.Pala = 2;
  // The amounts are per hectare: 300 x 2 ha makes the 600 kg of the first application. The fourth
  // fertilizer slot names its own application in lan4Kerralle, so 100 x 2 ha falls under the
  // second.
  n.lan1Ind = 1, n.lan1Kg = 300;
  n.lan4Ind = 1, n.lan4Kg = 100, n.lan4Kerralle = 2;
  ralvo::gNurmiYhteenvedot.push_back(n);
  ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(40, 2));
  const QStringList r = tilanRivit();
  // Need and stock come from the fertilizer's own figures, not from the parcels: 300 is expected
  // although the grass parcel spreads 800 kg. The store covers it, so nothing is left to order or
  // round.
  EXPECT_EQ(osio(r, QStringLiteral("LANNOITTEIDEN KÄYTTÖ|tarve kg|varastosta kg|tilattava kg")),
            QStringList{QStringLiteral("    Y-lannos  20-3-9|300|300|0")});
  EXPECT_EQ(osio(r, QStringLiteral("LANNOITEVARASTOT|alussa kg|käytetty kg|jäljellä kg")),
            QStringList{QStringLiteral("    Y-lannos  20-3-9|500|300|200")});
  EXPECT_EQ(osio(r, QStringLiteral("NURMET, MARJAT, VIHANNEKSET LEV.KERROITTAIN|1.kerta kg|"
                                   "2.kerta kg|3.kerta kg")),
            QStringList{QStringLiteral("    Y-lannos  20-3-9|600|200|0")});
}

TEST(TilanYhteenveto, ManureUseBySeasonOnlyForUsedTypes) {
  vilja("Ohra", 1.0f);
  ralvo::tLantalaji kaytetty;
  kaytetty.keyLantalaji = 1, kaytetty.nimi = QStringLiteral("Naudan lietelanta");
  kaytetty.kaytettyM3 = 150;
  ralvo::tLantalaji kayttamaton;
  kayttamaton.keyLantalaji = 2, kayttamaton.nimi = QStringLiteral("Sian lietelanta");
  ralvo::gLantalajit = {kaytetty, kayttamaton};
  ralvo::clsColLanta lannat;
  // Spreading method 0 counts as spring and 6 as summer, so the row reads 120/ 30 with nothing in
  // autumn. On 1 ha the amount per hectare equals the cubic metres.
  for (const auto& [tapa, m3] : {std::pair{0, 120}, std::pair{6, 30}}) {
    ralvo::clsLanta l;
    l.keyLantalaji = 1, l.levitystapa = std::int16_t(tapa), l.maara = std::int16_t(m3);
    lannat.LisaaLanta(l);
  }
  ASSERT_TRUE(ralvo::gKaytetytLannat.LisaaLohkonLannat(lannat, 7, 1.0f));
  ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(0, 1.0));
  EXPECT_EQ(osio(tilanRivit(), QStringLiteral("LANNAN KÄYTTÖ|kevät/kesä|syksy|yht. m3")),
            QStringList{QStringLiteral("    Naudan lietelanta| 120/ 30| 0| 150")});
}

TEST(TilanYhteenveto, SingleAmountsSumAsTheDecimalsTheyShow) {
  // Areas and kg/ha are single columns: sums of their products taken as
  // singles fell just short of the whole kilograms and cubic metres.
  struct Tapaus {
    float ala1, ala2, kgHa, m3Ha;
    const char* kerroittain;
    const char* lanta;
    float siemen1 = 0, siemen2 = 0;  // the parcels' seed totals, kg
    const char* siemen = nullptr;
  };
  // The expected figures are exact decimal products: (1.3 + 0.1) x 170 = 238 kg and 1.4 x 45 = 63
  // m3 in the first case, 1.5 x 330 = 495 kg in the third.
  const Tapaus tapaukset[] = {
      {1.3f, 0.1f, 170, 45, "    Y-lannos  20-3-9|238|0|0", "    Liete| 63/ 0| 0| 63"},
      {1.3f, 1.3f, 90, 45, "    Y-lannos  20-3-9|234|0|0", "    Liete| 117/ 0| 0| 117"},
      {0.2f, 1.3f, 330, 30, "    Y-lannos  20-3-9|495|0|0", "    Liete| 45/ 0| 0| 45"},
      // 2.3 + 0.7 kg of seed is 3 kg; as singles 2.9999999404.
      {1.0f, 1.0f, 100, 20, "    Y-lannos  20-3-9|200|0|0", "    Liete| 40/ 0| 0| 40", 2.3f, 0.7f,
       "    Vilde|3|2,00|1,5"},
  };
  for (const Tapaus& c : tapaukset) {
    ralvo::gLannoitteet = {ralvo::tLannoite{}, tilanLannoite("Y-lannos", 1, 0, 0)};
    ralvo::gNurmiYhteenvedot = {ralvo::tNurmiYhteenveto{}};
    // Emptied on each pass because the parcel keys start again from 1 and the last case's manure
    // would add to this one.
    ralvo::gKaytetytLannat = {};
    ralvo::tLantalaji laji;
    // The 1 m3 marks the type as used so that it gets a row; the amounts shown come from
    // gKaytetytLannat, as 63 in the first case.
    laji.keyLantalaji = 1, laji.nimi = QStringLiteral("Liete"), laji.kaytettyM3 = 1;
    ralvo::gLantalajit = {laji};
    int avain = 0;
    for (const auto& [ala, siemen] : {std::pair{c.ala1, c.siemen1}, std::pair{c.ala2, c.siemen2}}) {
      ralvo::tNurmiYhteenveto n;
      n.Pala = ala;
      n.lan1Ind = 1, n.lan1Kg = c.kgHa;
      n.siemenenKaytto = c.siemen ? 1 : 0;
      n.lajike0 = QStringLiteral("Vilde");
      n.yhteensa0 = siemen;
      ralvo::gNurmiYhteenvedot.push_back(n);
      ralvo::clsColLanta lannat;
      ralvo::clsLanta l;
      l.keyLantalaji = 1, l.levitystapa = 0, l.maara = std::int16_t(c.m3Ha);
      lannat.LisaaLanta(l);
      ASSERT_TRUE(ralvo::gKaytetytLannat.LisaaLohkonLannat(lannat, ++avain, ala));
    }
    ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(0, 10));
    const QStringList r = tilanRivit();
    EXPECT_EQ(osio(r, QStringLiteral("NURMET, MARJAT, VIHANNEKSET LEV.KERROITTAIN|1.kerta kg|"
                                     "2.kerta kg|3.kerta kg")),
              QStringList{QString::fromUtf8(c.kerroittain)})
        << c.ala1 << " " << c.ala2;
    EXPECT_EQ(osio(r, QStringLiteral("LANNAN KÄYTTÖ|kevät/kesä|syksy|yht. m3")),
              QStringList{QString::fromUtf8(c.lanta)})
        << c.ala1 << " " << c.ala2;
    if (c.siemen)
      EXPECT_EQ(osio(r, QStringLiteral("SIEMENEN TARVE|yht. kg|viljelyala ha|keskim. kg/ha")),
                QStringList{QString::fromUtf8(c.siemen)})
          << c.siemen1 << " + " << c.siemen2;
  }
}

TEST(TilanYhteenveto, SeedAndTraceFertilizers) {
  ralvo::tViljaYhteenveto r;
  r.txtKasvilaji = QStringLiteral("Ohra");
  r.Pala = 10;
  r.siemenenKaytto = 1;
  r.lajike0 = QStringLiteral("Vilde");
  r.yhteensa0 = 2000;
  r.lajike1 = QStringLiteral("Kaura");
  r.yhteensa1 = 50;
  r.BLanNimi = QStringLiteral("Boori");
  r.BLanKg = 3;
  ralvo::gViljaYhteenvedot.push_back(r);
  // A seed row on a parcel of no area keeps the summary going.
  r.Pala = 0;
  // r is reused, so the 2000 kg of the first parcel stays and turns up in the Nolla row.
  r.lajike0 = QStringLiteral("Nolla");
  // A blank variety name gives no row, even though its 50 kg is still set.
  r.lajike1 = QStringLiteral(" ");
  r.BLanKg = 0;
  ralvo::gViljaYhteenvedot.push_back(r);
  ASSERT_TRUE(ralvo::MuodostaTilanYhteenveto(0, 10));
  const QStringList rivit = tilanRivit();
  // The average is total by area, 2000 / 10 = 200 and 50 / 10 = 5,0. With no area there is nothing
  // to divide by and a question mark stands in its place.
  EXPECT_EQ(osio(rivit, QStringLiteral("SIEMENEN TARVE|yht. kg|viljelyala ha|keskim. kg/ha")),
            (QStringList{QStringLiteral("    Vilde|2000|10,00|200"),
                         QStringLiteral("    Kaura|50|10,00|5,0"),
                         QStringLiteral("    Nolla|2000|0,00|?")}));
  EXPECT_EQ(osio(rivit, QStringLiteral("HIVENLANNOITTEET|yht. kg|levitysala ha|keskim. kg/ha")),
            QStringList{QStringLiteral("    Boori|30|10,00|3")});
}

TEST(TilanYhteenveto, NoPlannedParcelsStoresNothing) {
  ralvo::test::TempPlan plan;
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  // The temporary plan has no parcels, so the call tells the user and returns false before any
  // report row is left behind.
  EXPECT_FALSE(ralvo::TeeTilanYhteenveto(plan.path(), 0, 5));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown().front().text, QStringLiteral("Tulostettavia lohkoja ei ole."));
  EXPECT_EQ(boxes.shown().front().icon, ralvo::ui::Icon::None);
  EXPECT_TRUE(ralvo::gTulosterivit.empty());
}
