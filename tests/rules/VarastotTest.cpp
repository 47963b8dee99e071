// SPDX-License-Identifier: MIT
// Stocks from the plan summaries and the used manure: fertilizer kg over
// every slot of every crop group, manure m3 with its rounding, the stock
// lines, the use list's rows and the opening-stock list and placement.
#include <gtest/gtest.h>

#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsLannoitteenKaytto.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/Error.h"
#include "rules/Varastot.h"

using namespace ralvo;

namespace {

// Row 0 stays a blank placeholder, so a fertilizer's key is its index and the vector holds n + 1
// rows. The last figure of the analysis repeats the key: key 2 gives "20-2-2", which tells the
// rows apart in the texts expected below.
std::vector<tLannoite> varastonLuettelo(int n) {
  std::vector<tLannoite> l(std::size_t(n) + 1);
  for (int i = 1; i <= n; ++i) {
    l[std::size_t(i)].nimi = QStringLiteral("Lannoite %1").arg(i);
    l[std::size_t(i)].NPK = QStringLiteral("20-2-%1").arg(i);
  }
  return l;
}

// Links a planned parcel to a row of the summary lists. ryhma picks the list (0 vilja, 1 nurmi, 2
// muut, 3 marja) and rivi counts its rows from 1, so the first row pushed to y.vilja is group 0,
// row 1.
void suunniteltu(PlanSummaries& y, std::int32_t avain, std::int16_t ryhma, std::int16_t rivi) {
  tSuunniteltuLohko s;
  s.keyLohko = avain;
  s.iKasviryhmaNro = ryhma;
  s.iYhteenvetoRivi = rivi;
  y.suunnitellut.push_back(s);
}

// One parcel of each group using fertilizer 1 (and others in other slots).
PlanSummaries kaikkiRyhmat() {
  PlanSummaries y;
  tViljaYhteenveto v;  // spring cereal: its second slot counts all the same
  v.Pala = 2.5f;
  v.lanInd = 1;
  v.lanKg = 300;
  v.syysvilInd = 2;
  v.syysvilKg = 50;
  y.vilja.push_back(v);
  // Fertilizer 1 sits in the second slot here but in the first slot of the cereal row, so a sum
  // that read one slot or one group would fall short. Fertilizer 3 gets 100 x 4 = 400 kg from the
  // first slot.
  tNurmiYhteenveto n;
  n.Pala = 4;
  n.lan1Ind = 3;
  n.lan1Kg = 100;
  n.lan2Ind = 1;
  n.lan2Kg = 200;
  y.nurmi.push_back(n);
  suunniteltu(y, 10, 0, 1);
  suunniteltu(y, 11, 1, 1);
  return y;
}

clsColKaytetytLannat kaytetyt(
    std::initializer_list<std::tuple<std::int16_t, std::int16_t, float, std::int16_t>> lannat) {
  // (type key, m3/ha, hectares, spreading method)
  clsColKaytetytLannat k;
  // Each tuple becomes a parcel of its own with a single spreading, keyed 1, 2, ... in the order
  // given.
  std::int32_t lohko = 1;
  for (const auto& [laji, maara, ala, tapa] : lannat) {
    clsColLanta c;
    clsLanta l;
    l.keyLantalaji = laji;
    l.maara = maara;
    l.levitystapa = tapa;
    c.LisaaLanta(l);
    EXPECT_TRUE(k.LisaaLohkonLannat(c, lohko++, ala));
  }
  return k;
}

std::vector<tLantalaji> lantalajit(std::initializer_list<std::int16_t> aloitukset) {
  std::vector<tLantalaji> l(1);
  l[0].nimi = QStringLiteral("-");
  std::int32_t avain = 1;
  for (const std::int16_t a : aloitukset) {
    tLantalaji t;
    // The key is stored before avain++ in the name moves it on, so key, name and index agree: the
    // first type has key 1, "Laji 1" and index 1.
    t.keyLantalaji = avain;
    t.nimi = QStringLiteral("Laji %1").arg(avain++);
    t.aloitusvarastoM3 = a;
    l.push_back(t);
  }
  return l;
}

}  // namespace

TEST(Lannoitevarastot, UseOverEverySlotAndTheStockNeverBelowZero) {
  PlanSummaries y = kaikkiRyhmat();
  EXPECT_FLOAT_EQ(laskeLannoitteenKaytto(y, 1), 1550.0f);  // 300 x 2.5 + 200 x 4
  EXPECT_FLOAT_EQ(laskeLannoitteenKaytto(y, 2), 125.0f);
  EXPECT_FLOAT_EQ(laskeLannoitteenKaytto(y, 4), 0.0f);

  std::vector<tLannoite> l = varastonLuettelo(4);
  l[1].aloitusvarasto = 1000;
  l[2].aloitusvarasto = 1000;
  laskeLannoiteVarastot(y, l);
  EXPECT_FLOAT_EQ(l[1].kaytetty, 1550.0f);
  // 1000 - 1550 would be -550, so the stock stops at 0. Fertilizer 2 keeps 1000 - 125 = 875 and is
  // the one row that both the count and the stock lines find.
  EXPECT_FLOAT_EQ(l[1].varasto, 0.0f);
  EXPECT_FLOAT_EQ(l[2].varasto, 875.0f);
  EXPECT_EQ(laskeVarastossaOlevat(l), 1);
  EXPECT_EQ(varastorivit(l, lantalajit({})),
            QStringList{QStringLiteral("Lannoite 2 (20-2-2) : 875 kg")});
}

TEST(Lannoitevarastot, SlotsOfEveryGroupCountEachTime) {
  struct Tapaus {
    const char* nimi;
    std::function<void(PlanSummaries&)> tayta;
    float kg;
  };
  const std::vector<Tapaus> tapaukset = {
      {"autumn cereal, both slots",
       [](PlanSummaries& y) {
         tViljaYhteenveto v;
         v.Pala = 2;
         // -1 marks the row as autumn cereal. Both slots hold fertilizer 1, so the use is 2 x (100
         // + 40) = 280 kg.
         v.syysvilja = -1;
         v.lanInd = v.syysvilInd = 1;
         v.lanKg = 100;
         v.syysvilKg = 40;
         y.vilja.push_back(v);
         suunniteltu(y, 1, 0, 1);
       },
       280},
      {"other crops, kg of the second slot whole",
       [](PlanSummaries& y) {
         tMuutYhteenveto m;
         m.Pala = 1.5f;
         // 1.5 x (100 + 20) = 180: the second slot is multiplied by the same area at its full
         // rate.
         m.lanInd = m.lan2Ind = 1;
         m.lanKg = 100;
         m.lan2Kg = 20;
         y.muut.push_back(m);
         suunniteltu(y, 1, 2, 1);
       },
       180},
      {"berries, four slots",
       [](PlanSummaries& y) {
         tMarjaYhteenveto m;
         m.Pala = 0.5f;
         // Four slots of the same fertilizer add up: 0.5 x 4 x 100 = 200 kg.
         m.lan1Ind = m.lan2Ind = m.lan3Ind = m.lan4Ind = 1;
         m.lan1Kg = m.lan2Kg = m.lan3Kg = m.lan4Kg = 100;
         y.marja.push_back(m);
         suunniteltu(y, 1, 3, 1);
       },
       200},
      {"a planned parcel without its row gives 0",
       [](PlanSummaries& y) {
         // The two parcels that have their rows would give 1550 kg. The entry pointing to row 5 of
         // the empty muut list turns the whole answer into 0, not just its own share.
         y = kaikkiRyhmat();
         suunniteltu(y, 12, 2, 5);
       },
       0},
  };
  for (const Tapaus& t : tapaukset) {
    PlanSummaries y;
    t.tayta(y);
    EXPECT_FLOAT_EQ(laskeLannoitteenKaytto(y, 1), t.kg) << t.nimi;
  }
}

TEST(Lantavarastot, UseRoundedHalvesToEvenAndByTime) {
  // 25 x 0.5 = 12.5 in spring, 27 x 0.5 = 13.5 in autumn, nothing of type 3.
  const clsColKaytetytLannat k = kaytetyt({{1, 25, 0.5f, 1}, {2, 27, 0.5f, 3}});
  std::vector<tLantalaji> l = lantalajit({100, 10, 40});
  laskeLantaVarastot(k, l);
  EXPECT_EQ(l[1].kaytettyM3, 12);
  EXPECT_EQ(l[1].varastoM3, 88);
  EXPECT_EQ(l[2].kaytettyM3, 14);
  // The opening 10 m3 is less than the 14 used, so the stock stops at 0 instead of going to -4.
  EXPECT_EQ(l[2].varastoM3, 0);
  EXPECT_EQ(l[3].kaytettyM3, 0);
  EXPECT_EQ(l[3].varastoM3, 40);
  // The use by time comes back unrounded, 13.5 where the stored figure is 14. Spreading method 3
  // counts under time 2, and time 0 finds nothing of this type.
  EXPECT_FLOAT_EQ(laskeLannanKaytto(k, l[2], 2), 13.5f);
  EXPECT_FLOAT_EQ(laskeLannanKaytto(k, l[2], 0), 0.0f);
  // Type 2 has run out and the fertilizer has no stock, so neither gets a line.
  EXPECT_EQ(varastorivit(varastonLuettelo(1), l),
            (QStringList{QStringLiteral("Laji 1 : 88 m3"), QStringLiteral("Laji 3 : 40 m3")}));
}

TEST(Lantavarastot, NoManureLeavesTheOpeningStocksAndHugeUseStaysInRange) {
  std::vector<tLantalaji> l = lantalajit({5, 0});
  // A figure left from an earlier round: the calculation has to clear it even when no manure was
  // used at all.
  l[1].kaytettyM3 = 3;
  laskeLantaVarastot(clsColKaytetytLannat(), l);
  EXPECT_EQ(l[1].kaytettyM3, 0);
  EXPECT_EQ(l[1].varastoM3, 5);
  EXPECT_EQ(l[2].varastoM3, 0);

  // 30000 m3/ha x 2 ha = 60000 m3 does not fit a signed 16-bit number, so the use stops at 32767
  // instead of wrapping to a negative one.
  laskeLantaVarastot(kaytetyt({{1, 30000, 2, 1}}), l);
  EXPECT_EQ(l[1].kaytettyM3, 32767);
  EXPECT_EQ(l[1].varastoM3, 0);
}

TEST(Kayttolista, HeadingsWithSpreadingPartsAndParcelRows) {
  std::vector<tLannoite> l = varastonLuettelo(3);
  const auto kaytto = [](std::int32_t lohko, const char* nimi, std::int32_t ind, double kg,
                         double l1, double l2) {
    clsLannoitteenKaytto k;
    k.lLohkonAvainLevylla = lohko;
    k.sLohkonNimi = QString::fromUtf8(nimi);
    k.lLannoitteenIndeksi = ind;
    k.dLannoitteenKayttoKg = kg;
    k.dLanKgHaLevitys1 = l1;
    k.dLanKgHaLevitys2 = l2;
    return k;
  };
  // The two uses of fertilizer 3 are split by one of fertilizer 2, so the rows have to be gathered
  // under their heading and cannot just follow the input.
  const std::vector<clsLannoitteenKaytto> kaytot = {kaytto(5, "Kotipelto, 12", 3, 150.4, 150.4, 0),
                                                    kaytto(6, "Alapelto, 7", 2, 80, 0, 80),
                                                    kaytto(7, " Mäki, 3 ", 3, 200.2, 200.2, 0)};
  // The heading rounds the exact sum, 150.4 + 200.2 = 350.6 to 351, although the rows under it
  // show 150 and 200. The second value is the parcel's key on a parcel row, -1 on a heading and 0
  // on the blank row that ends a group.
  const std::vector<Listarivi> odotettu = {
      {QStringLiteral("Lannoite 3  20-2-3\t351 kg (I= 351 kg)"), -1},
      {QStringLiteral("   Kotipelto, 12\t150 kg"), 5},
      {QStringLiteral("   Mäki, 3\t200 kg"), 7},
      {QString(), 0},
      {QStringLiteral("Lannoite 2  20-2-2\t80 kg (II= 80 kg)"), -1},
      {QStringLiteral("   Alapelto, 7\t80 kg"), 6},
      {QString(), 0}};
  EXPECT_EQ(kayttolistanRivit(kaytot, l), odotettu);
  EXPECT_TRUE(kayttolistanRivit({}, l).empty());

  // Amounts at no spreading: no brackets; a figure ending in .5 goes up.
  EXPECT_EQ(kayttolistanRivit({kaytto(5, "A", 1, 2.5, 0, 0)}, l).front().teksti,
            QStringLiteral("Lannoite 1  20-2-1\t3 kg"));
  // Index 9 lies beyond the catalogue's three fertilizers and raises an error instead of giving a
  // row without a name.
  EXPECT_THROW(kayttolistanRivit({kaytto(5, "A", 9, 1, 0, 0)}, l), Error);
}

TEST(Aloitusvarastot, SettingAStockMovesTheFertilizerToTheFirstGroup) {
  PlanSummaries y = kaikkiRyhmat();
  std::vector<tLannoite> kopio = varastonLuettelo(3);
  kopio[3].aloitusvarasto = 12.5f;
  laskeLannoiteVarastot(y, kopio);
  std::vector<Listarivi> rivit = aloitusvarastoRivit(kopio);
  // Fertilizers with an opening stock come first and the others follow, each group by key: 3, then
  // 1 and 2. The columns are opening stock, use and remaining stock.
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0], (Listarivi{QStringLiteral("Lannoite 3\t12,5 kg\t400 kg\t0 kg"), 3}));
  EXPECT_EQ(rivit[1], (Listarivi{QStringLiteral("Lannoite 1\t0 kg\t1550 kg\t0 kg"), 1}));
  EXPECT_EQ(rivit[2].itemData, 2);

  asetaAloitusvarasto(kopio, 1, 1000, y);
  EXPECT_FLOAT_EQ(kopio[1].kaytetty, 1550.0f);
  EXPECT_FLOAT_EQ(kopio[1].varasto, 0.0f);
  // Fertilizers 1 and 3 now both have an opening stock, so key order puts 1 ahead of 3.
  rivit = aloitusvarastoRivit(kopio);
  EXPECT_EQ(rivit[0], (Listarivi{QStringLiteral("Lannoite 1\t1000 kg\t1550 kg\t0 kg"), 1}));
  EXPECT_EQ(rivit[1].itemData, 3);
  EXPECT_THROW(asetaAloitusvarasto(kopio, 4, 1, y), Error);
}

// The use of a stock is the decimal product of area and amount: 0.39 ha at
// 300 kg/ha uses 117 kg, not the 116 of the single product 116.99999.
TEST(Aloitusvarastot, UseCountsTheAreaAsTheDecimalItShows) {
  PlanSummaries y;
  tViljaYhteenveto v;
  v.Pala = 0.39f;
  v.lanInd = 1;
  v.lanKg = 300;
  y.vilja.push_back(v);
  suunniteltu(y, 10, 0, 1);
  std::vector<tLannoite> kopio = varastonLuettelo(1);
  // No stock calculation has run on this list before, so the call itself must work out the use
  // from the summaries and then the stock, 1000 - 117 = 883.
  asetaAloitusvarasto(kopio, 1, 1000, y);
  EXPECT_FLOAT_EQ(kopio[1].kaytetty, 117.0f);
  EXPECT_FLOAT_EQ(kopio[1].varasto, 883.0f);
}

TEST(Aloitusvarastot, RowsFillColumnsOfThirteen) {
  struct Tapaus {
    int n, vasen, yla;
  };
  for (const Tapaus& t : {Tapaus{1, 240, 550}, Tapaus{13, 240, 550 + 12 * 360},
                          Tapaus{14, 4440, 550}, Tapaus{27, 8640, 550}}) {
    // Rows count from 1 and go down 360 a step: row 13 is the last of the first column. Row 14
    // starts again at the top, one column width to the right (240 + 4200), and row 27 two widths
    // (240 + 8400).
    const Rivipaikka p = rivinPaikka(t.n, 13, 4200);
    EXPECT_EQ(p.vasen, t.vasen) << t.n;
    EXPECT_EQ(p.yla, t.yla) << t.n;
  }
}
