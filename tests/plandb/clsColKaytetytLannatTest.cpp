// SPDX-License-Identifier: MIT
// The manure spreading entries of a parcel, the manure used on the whole
// farm, and the seed-plan reset.
#include <gtest/gtest.h>

#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tSiemenSuunnitelma.h"

using namespace ralvo;

namespace {

// Builds an entry with only the amount fields set. In tapa, -1 means t/ha and 0 means m3/ha, and
// tilPaino is the volume weight that converts between them. The nutrient fields are left as
// clsLanta sets them, so tests that sum nutrients fill them in themselves.
clsLanta lanta(std::int16_t maara, std::int16_t tapa, std::int16_t tilPaino,
               std::int16_t levitystapa = 1, std::int16_t kerta = 1) {
  clsLanta l;
  l.maara = maara;
  l.maaranIlmoitustapa = tapa;
  l.tilPaino = tilPaino;
  l.levitystapa = levitystapa;
  l.milleLevityskerralle = kerta;
  return l;
}

// For the caption tests, which need a name, an amount, a unit and a spreading method. The volume
// weight is fixed at 1000 and the occasion stays at its default of 1.
clsLanta nimetty(const char* nimi, std::int16_t maara, std::int16_t tapa,
                 std::int16_t levitystapa) {
  clsLanta l = lanta(maara, tapa, 1000, levitystapa);
  l.lantanimi = QString::fromUtf8(nimi);
  return l;
}

}  // namespace

// An empty collection answers with null, false, zero or an empty text. Entry numbers start from 1,
// so 0 is a miss here just as 1 is.
TEST(ManureEntries, EmptyCollection) {
  clsColLanta lannat;
  EXPECT_EQ(lannat.LevityskertojenLkm(), 0);
  EXPECT_EQ(lannat.HaeLanta(1), nullptr);
  EXPECT_EQ(lannat.HaeLanta(0), nullptr);
  EXPECT_FALSE(lannat.PoistaLanta(1));
  for (std::int16_t ravinne : {0, 1, 2}) EXPECT_EQ(lannat.LannanRavinteet(ravinne), 0);
  EXPECT_EQ(lannat.LannanEuRavinteet(0), 0);
  EXPECT_EQ(lannat.LannanSeurVuodenN(), 0);
  EXPECT_EQ(lannat.LannanSeurVuodenEuN(), 0);
  EXPECT_EQ(lannat.MaaraYhtTonnia(), 0);
  EXPECT_EQ(lannat.MaaraYhtM3(), 0);
  EXPECT_EQ(lannat.KaytettyHehtaarilleM3(1), 0);
  EXPECT_EQ(lannat.KokonaisN(), 0.0f);
  EXPECT_EQ(lannat.LannanCaption(), QString());
}

// Two numbers are kept apart: the position, which closes up after a removal, and the running
// number, which counts additions and does not go down when one entry is removed.
TEST(ManureEntries, RemovalRenumbersButRunningNumberKeepsGrowing) {
  clsColLanta lannat;
  // LisaaLanta returns the position of the new entry; m / 10 turns the amounts 10, 20 and 30 into
  // the expected 1, 2 and 3.
  for (std::int16_t m : {10, 20, 30}) EXPECT_EQ(lannat.LisaaLanta(lanta(m, 0, 1000)), m / 10);
  EXPECT_TRUE(lannat.PoistaLanta(2));
  // The entry with amount 30 has moved from position 3 to 2, so there is no third one left to
  // remove.
  EXPECT_FALSE(lannat.PoistaLanta(3));
  ASSERT_EQ(lannat.LevityskertojenLkm(), 2);
  EXPECT_EQ(lannat.HaeLanta(1)->maara, 10);
  EXPECT_EQ(lannat.HaeLanta(2)->maara, 30);
  EXPECT_EQ(lannat.HaeLanta(3), nullptr);

  // Position 3 but running number 4: two entries remained, while three had been added before this
  // one.
  EXPECT_EQ(lannat.LisaaLanta(lanta(40, 0, 1000)), 3);
  EXPECT_EQ(lannat.runningNumber(), 4);
  EXPECT_EQ(lannat.HaeLanta(3)->maara, 40);

  // An entry fetched by number is the one in the collection.
  lannat.HaeLanta(1)->maara = 11;
  EXPECT_EQ(lannat.HaeLanta(1)->maara, 11);

  // Emptying the whole collection also restarts the running number, so the next addition gets 1
  // for both.
  lannat.PoistaKaikkiLannat();
  EXPECT_EQ(lannat.LevityskertojenLkm(), 0);
  EXPECT_EQ(lannat.runningNumber(), 0);
  EXPECT_EQ(lannat.LisaaLanta(lanta(5, 0, 1000)), 1);
  EXPECT_EQ(lannat.runningNumber(), 1);
}

TEST(ManureEntries, OccasionFilterCountsSumsAndRemoves) {
  clsColLanta lannat;
  // The autumn entry belongs to occasion -1 and is added twice below; the spring entry belongs to
  // occasion 1. A filtered sum therefore differs from the unfiltered one.
  clsLanta syys = lanta(10, 0, 1000, 3, -1);
  syys.saantiN = 10.4f;
  syys.saantiEuN = 7;
  syys.seurVuodenN = -12;
  syys.seurVuodenEuN = -5;
  syys.saantiKokonaisN = 30.5f;
  clsLanta kevat = lanta(20, 0, 1000, 1, 1);
  kevat.saantiN = 10.4f;
  kevat.saantiP = 2.2f;
  kevat.saantiK = 9.5f;
  kevat.saantiEuN = 3;
  kevat.saantiEuP = 2;
  kevat.seurVuodenN = -8;
  kevat.saantiKokonaisN = 20.25f;
  lannat.LisaaLanta(syys);
  lannat.LisaaLanta(kevat);
  lannat.LisaaLanta(syys);

  // Occasion 0 means no filter, the same as leaving the argument out.
  EXPECT_EQ(lannat.LevityskertojenLkm(0), lannat.LevityskertojenLkm());
  EXPECT_EQ(lannat.LevityskertojenLkm(), 3);
  EXPECT_EQ(lannat.LevityskertojenLkm(-1), 2);
  EXPECT_EQ(lannat.LevityskertojenLkm(2), 0);

  EXPECT_EQ(lannat.LannanRavinteet(0, 1), 10);
  // Rounding comes after the sum: 20.8 gives 21, whereas rounding each 10.4 first would give 20.
  EXPECT_EQ(lannat.LannanRavinteet(0, -1), 21);  // 10.4 + 10.4 rounds up
  EXPECT_EQ(lannat.LannanRavinteet(1), 2);
  EXPECT_EQ(lannat.LannanRavinteet(2), 10);  // 9.5 rounds half up
  // An unknown nutrient index gives 0 and not an error.
  EXPECT_EQ(lannat.LannanRavinteet(7), 0);
  // 7 + 3 + 7 over both occasions. Index 2 below gives 0 even though the spring entry has saantiK
  // set.
  EXPECT_EQ(lannat.LannanEuRavinteet(0), 17);
  EXPECT_EQ(lannat.LannanEuRavinteet(1), 2);
  EXPECT_EQ(lannat.LannanEuRavinteet(2), 0);
  // The following year's values are negative here and keep their sign in the sum: -12 - 8 - 12 =
  // -32.
  EXPECT_EQ(lannat.LannanSeurVuodenN(), -32);
  EXPECT_EQ(lannat.LannanSeurVuodenN(1), -8);
  EXPECT_EQ(lannat.LannanSeurVuodenEuN(-1), -10);
  EXPECT_FLOAT_EQ(lannat.KokonaisN(), 81.25f);

  // Removes both entries of the occasion in one call. Unlike PoistaKaikkiLannat, it leaves the
  // running number at 3.
  lannat.PoistaLantaLevityskerralta(-1);
  ASSERT_EQ(lannat.LevityskertojenLkm(), 1);
  EXPECT_EQ(lannat.HaeLanta(1)->maara, 20);
  EXPECT_EQ(lannat.runningNumber(), 3);
}

// Each amount is read both as tonnes and as cubic metres. The unit it was given in needs no volume
// weight; the other one does, and becomes 0 when the weight is 0. For 30 m3/ha at 850 the tonnes
// are 30 x 850 / 1000 = 25.5, shown as 26.
TEST(ManureEntries, UnitConversions) {
  struct Case {
    std::int16_t maara, tapa, tilPaino;
    int tonnia, m3;
  } cases[] = {
      {20, -1, 800, 20, 25},  // t/ha to m3/ha: 20 / 800 x 1000
      {20, -1, 0, 20, 0},     // no volume weight: no volume either
      {30, 0, 850, 26, 30},   // 25.5 t/ha rounds up
      {30, 0, 0, 0, 30},
  };
  for (const Case& c : cases) {
    clsColLanta lannat;
    clsLanta l = lanta(c.maara, c.tapa, c.tilPaino);
    l.keyLantalaji = 4;
    lannat.LisaaLanta(l);
    EXPECT_EQ(lannat.MaaraYhtTonnia(), c.tonnia) << c.maara << " " << c.tapa << " " << c.tilPaino;
    EXPECT_EQ(lannat.MaaraYhtM3(), c.m3) << c.maara << " " << c.tapa << " " << c.tilPaino;
    // The per-hectare figure counts only entries with the asked keyLantalaji, so key 5 finds
    // nothing.
    EXPECT_EQ(lannat.KaytettyHehtaarilleM3(4), c.m3);
    EXPECT_EQ(lannat.KaytettyHehtaarilleM3(5), 0);
  }
}

TEST(ManureEntries, CaptionNamesOnlyOneOrTwoEntries) {
  clsColLanta lannat;
  // Each entry ends in a colon and a space, the last one too. The season in brackets comes from
  // the spreading method: 3 is autumn and 8 the first harvest.
  lannat.LisaaLanta(nimetty("Naudan kuivikelanta", 30, -1, 3));
  EXPECT_EQ(lannat.LannanCaption(), QStringLiteral("Naudan kuivikelanta 30 t/ha (syys): "));
  lannat.LisaaLanta(nimetty("Sian lietelanta", 25, 0, 8));
  EXPECT_EQ(lannat.LannanCaption(), QStringLiteral("Naudan kuivikelanta 30 t/ha (syys): "
                                                   "Sian lietelanta 25 m3/ha (1.sato): "));
  lannat.LisaaLanta(nimetty("Kananlanta", 5, -1, 10));
  lannat.LisaaLanta(nimetty("Kananlanta", 6, -1, 0));
  lannat.LisaaLanta(nimetty("Kananlanta", 7, 0, 2));
  lannat.LisaaLanta(nimetty("Kananlanta", 8, 0, 6));
  // With six entries the names are gone, but the space that followed each name stays, hence the
  // leading and double spaces. Method 0 has no season, so its entry goes straight from the unit to
  // the colon.
  EXPECT_EQ(lannat.LannanCaption(),
            QStringLiteral(" 30 t/ha (syys):  25 m3/ha (1.sato):  5 t/ha (3.sato):  6 t/ha: "
                           " 7 m3/ha (kev.):  8 m3/ha (2.sato): "));
}

TEST(UsedManure, WholeParcelAmountsTimesOfYearAndKeys) {
  clsColLanta lannat;
  clsLanta a = lanta(20, -1, 800, 4);  // t/ha, autumn
  a.keyLantalaji = 12;
  clsLanta b = lanta(30, 0, 0, 6);  // m3/ha, summer
  b.keyLantalaji = 101;
  clsLanta c = lanta(20, -1, 0, 8);  // t/ha without volume weight
  c.keyLantalaji = 12;
  for (const clsLanta& l : {a, b, c}) lannat.LisaaLanta(l);

  clsColKaytetytLannat kaytetyt;
  EXPECT_EQ(kaytetyt.PalautaLantojenAvaimet(), QString());
  // The area of 2 ha scales the per-hectare amounts. The first entry is 20 / 800 x 1000 = 25
  // m3/ha, so 50 m3. The second is already in m3/ha and gives 60 without a volume weight. The
  // third can't be converted and is still stored, with 0 m3.
  ASSERT_TRUE(kaytetyt.LisaaLohkonLannat(lannat, 7, 2.0f));
  ASSERT_EQ(kaytetyt.Lukumaara(), 3);
  EXPECT_EQ(*kaytetyt.HaeLanta(1), (clsKaytettyLanta{7, 12, 50.0f, 2, 0, 0, 0, 800}));
  EXPECT_EQ(*kaytetyt.HaeLanta(2), (clsKaytettyLanta{7, 101, 60.0f, 1, 0, 0, 0, 0}));
  EXPECT_EQ(*kaytetyt.HaeLanta(3), (clsKaytettyLanta{7, 12, 0.0f, 0, 0, 0, 0, 0}));
  EXPECT_EQ(kaytetyt.HaeLanta(4), nullptr);
  EXPECT_EQ(kaytetyt.HaeLanta(0), nullptr);
  // Key 12 is used by two entries but listed once, and every key is followed by a space.
  EXPECT_EQ(kaytetyt.PalautaLantojenAvaimet(), QStringLiteral("12 101 "));
  // Sums the entries matching both manure key and parcel: 50 + 0. The same key on parcel 8 gives
  // nothing yet.
  EXPECT_EQ(kaytetyt.KaytettyLantaaM3(12, 7), 50);
  EXPECT_EQ(kaytetyt.KaytettyLantaaM3(12, 8), 0);

  // A second parcel is appended after the first. Removing the unknown parcel 99 changes nothing,
  // and removing 7 takes its three entries and leaves those of parcel 8 from position 1 on.
  kaytetyt.LisaaLohkonLannat(lannat, 8, 1.0f);
  kaytetyt.PoistaLohkonLannat(99);
  EXPECT_EQ(kaytetyt.Lukumaara(), 6);
  kaytetyt.PoistaLohkonLannat(7);
  ASSERT_EQ(kaytetyt.Lukumaara(), 3);
  EXPECT_EQ(kaytetyt.HaeLanta(1)->keyLohko, 8);
  kaytetyt.PoistaKaikkiLannat();
  EXPECT_EQ(kaytetyt.Lukumaara(), 0);
}

TEST(UsedManure, ParcelCubicMetresSumAsTheDecimalsTheyShow) {
  // 0.7 ha at 1 and 4 m3/ha is 0.7 + 2.8 = 3.5 m3, so 4; as singles the sum
  // 3.4999999 rounded to 3. Per tonne through a bulk density the same.
  struct Tapaus {
    float ala;
    std::int16_t tapa, tilPaino;
    std::initializer_list<std::int16_t> maarat;
    std::int32_t m3;
  };
  // A volume weight of 1000 makes one tonne equal one cubic metre, so both units must reach the
  // same 4.
  for (const Tapaus& c : {Tapaus{0.7f, 0, 0, {1, 4}, 4}, Tapaus{0.7f, -1, 1000, {1, 4}, 4}}) {
    clsColLanta lannat;
    for (std::int16_t m : c.maarat) {
      clsLanta l = lanta(m, c.tapa, c.tilPaino);
      l.keyLantalaji = 12;
      lannat.LisaaLanta(l);
    }
    clsColKaytetytLannat kaytetyt;
    ASSERT_TRUE(kaytetyt.LisaaLohkonLannat(lannat, 7, c.ala));
    EXPECT_EQ(kaytetyt.KaytettyLantaaM3(12, 7), c.m3) << c.ala << " ha, " << c.tapa;
  }
}

TEST(UsedManure, TimeOfYearOfEverySpreadingMethod) {
  // Indexed by spreading method. 2 is autumn (methods 3 and 4) and 1 is summer (6, 7, 9 and 10).
  // The rest give 0, among them method 2, which the caption calls spring, and method 8, the first
  // harvest.
  const std::int16_t ajankohta[] = {0, 0, 0, 2, 2, 0, 1, 1, 0, 1, 1, 0};
  for (std::int16_t tapa = 0; tapa <= 11; ++tapa) {
    clsColLanta lannat;
    lannat.LisaaLanta(lanta(1, 0, 1000, tapa));
    clsColKaytetytLannat kaytetyt;
    kaytetyt.LisaaLohkonLannat(lannat, 1, 1.0f);
    EXPECT_EQ(kaytetyt.HaeLanta(1)->levitysajankohta, ajankohta[tapa]) << tapa;
  }
}

TEST(SeedPlan, ResetClearsEveryField) {
  // Every field starts with a value other than its reset value, so one that the reset skipped
  // would show.
  tSiemenSuunnitelma s{5, 6, "UUSI ", "Ohra", 500, 45, 95, 240, 480, "Timotei", 12, 24};
  NollaaSiemensuunnitelma(s);
  EXPECT_EQ(s.keySiemen, 0);
  EXPECT_EQ(s.fKeyLohko, 0);
  EXPECT_EQ(s.mikaVuosi, QString());
  // The variety names have a fixed width: cleared means 40 spaces, not an empty text. The year
  // field above does become empty.
  EXPECT_EQ(s.lajike0.str(), QString(40, QLatin1Char(' ')));
  EXPECT_EQ(s.lajike1.str(), QString(40, QLatin1Char(' ')));
  for (float f : {s.kylvotiheys, s.tsp, s.itavyys, s.kgHa0, s.yhteensa0, s.kgHa1, s.yhteensa1})
    EXPECT_EQ(f, 0.0f);
}
