// SPDX-License-Identifier: MIT
// Selecting parcels by crop: the crop of a row, the crops offered and the
// rows or map parcels a choice selects.
#include <gtest/gtest.h>

#include "map/KartanLiitokset.h"
#include "map/ParcelSelection.h"
#include "planwindow/basLANLOMAKE.h"

using namespace ralvo;

namespace {

// Keys 1..5: Ohra, ohra, not planned, Timotei (grassland), Kaura.
std::vector<tLohkorivi> valintarivit() {
  // Row 3 has no bracket, row 4 a stray second closing bracket and row 5 a bracket that is never
  // closed, so the crop lists expected below also rest on the bracket reading.
  return {{QStringLiteral("01 Kotipelto (1); 2.5ha  [Ohra] 120 kg"), 1},
          {QStringLiteral("02 Alapelto (2); 1ha  [ohra]"), 2},
          {QStringLiteral("03 Niitty (3); 1ha  "), 3},
          {QStringLiteral("04 Haka (4); 3ha  [Timotei] x]"), 4},
          {QStringLiteral("05 Vainio (5); 2ha  [Kaura"), 5}};
}

// Key 3 has no element and key 4 sits at index 3, so a group must be looked up by keyLohko: taking
// the index for the key would give key 4 the group 0 of key 5.
std::vector<tSuunniteltuLohko> ryhmat() {
  std::vector<tSuunniteltuLohko> s(1);
  // Element 0 is no parcel: its group must not count for key 0.
  s[0].iKasviryhmaNro = 1;
  for (auto [avain, ryhma] : {std::pair{1, 0}, {2, 0}, {4, 1}, {5, 0}}) {
    tSuunniteltuLohko l;
    l.keyLohko = avain;
    l.iKasviryhmaNro = std::int16_t(ryhma);
    s.push_back(l);
  }
  return s;
}

}  // namespace

TEST(ParcelSelectionTest, ACropIsTheBracketedTextInLowerCase) {
  // Empty brackets give an empty crop, while a row without an opening bracket gives nullopt, so
  // the two cases stay distinguishable.
  const std::pair<const char*, std::optional<QString>> tapaukset[] = {
      {"Pelto; 1ha  [Ohra] 120", QStringLiteral("ohra")},
      {"Pelto; 1ha  [Syysvehnä]", QStringLiteral("syysvehnä")},
      {"Pelto; 1ha  [A] [B]", QStringLiteral("a")},
      {"Pelto; 1ha  []", QStringLiteral("")},
      {"Pelto; 1ha  [Kaura", QStringLiteral("kaura")},
      {"Pelto] 1ha", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [rivi, kasvi] : tapaukset)
    EXPECT_EQ(rivinKasvi(QString::fromUtf8(rivi)), kasvi) << rivi;
}

TEST(ParcelSelectionTest, CropsAreOfferedOnceInOrderOfFirstAppearance) {
  const std::vector<tLohkorivi> rivit = valintarivit();
  EXPECT_EQ(valittavatKasvit(rivit, false, std::nullopt, ryhmat()),
            (QStringList{"ohra", "timotei", "kaura"}));
  // The entry for unplanned rows comes first although its row is third, and the last check below
  // expects it even when there are no rows at all.
  EXPECT_EQ(valittavatKasvit(rivit, true, std::nullopt, ryhmat()),
            (QStringList{"ei suunniteltu", "ohra", "timotei", "kaura"}));
  EXPECT_EQ(valittavatKasvit(rivit, false, std::int16_t(1), ryhmat()), QStringList{"timotei"});
  // Group 0 is a filter of its own, unlike nullopt: it drops timotei, whose key 4 is in group 1.
  EXPECT_EQ(valittavatKasvit(rivit, false, std::int16_t(0), ryhmat()),
            (QStringList{"ohra", "kaura"}));
  EXPECT_EQ(valittavatKasvit(rivit, false, std::int16_t(3), ryhmat()), QStringList{});
  EXPECT_EQ(valittavatKasvit({}, true, std::nullopt, ryhmat()), QStringList{"ei suunniteltu"});
}

TEST(ParcelSelectionTest, AChoiceSelectsTheRowsOfItsCrops) {
  const std::vector<tLohkorivi> rivit = valintarivit();
  using V = std::vector<bool>;
  // The result has one flag per row, in row order; rows 1 and 2 both match because their crops are
  // compared in lower case.
  EXPECT_EQ(kasvienRivit(rivit, {"ohra"}), (V{true, true, false, false, false}));
  EXPECT_EQ(kasvienRivit(rivit, {"ei suunniteltu"}), (V{false, false, true, false, false}));
  EXPECT_EQ(kasvienRivit(rivit, {"ei suunniteltu", "kaura"}), (V{false, false, true, false, true}));
  EXPECT_EQ(kasvienRivit(rivit, {}), (V(5, false)));
}

TEST(ParcelSelectionTest, OnTheMapOnlyParcelsLinkedToThatMapAreChosen) {
  const std::vector<tLohkorivi> rivit = valintarivit();
  // Key 3 is linked but unplanned, so it adds no crop here and leaves the list empty when it
  // stands alone.
  EXPECT_EQ(kartanKasvit(rivit, {2, 3, 4}), (QStringList{"ohra", "timotei"}));
  EXPECT_EQ(kartanKasvit(rivit, {3}), QStringList{});

  colKartanAvaimet liitokset;
  LisaaKartanLiitos(liitokset, 1, QStringLiteral("/kartat/Tila.dbf"), QStringLiteral("F1"));
  // This path differs from the map's only in the case of one letter, which is enough to keep
  // parcel 2 out of the selection although its crop is chosen.
  LisaaKartanLiitos(liitokset, 2, QStringLiteral("/kartat/tila.dbf"), QStringLiteral("F2"));
  LisaaKartanLiitos(liitokset, 4, QStringLiteral("/kartat/Tila.dbf"), QStringLiteral("F4"));
  // Both outputs start with old contents to show that the call replaces them instead of appending.
  std::vector<std::int32_t> lohkot{99};
  QStringList suodattimet{QStringLiteral("vanha")};
  kartanValinta(rivit, {"ohra", "timotei"}, QStringLiteral("/kartat/Tila.dbf"), liitokset, lohkot,
                suodattimet);
  EXPECT_EQ(lohkot, (std::vector<std::int32_t>{1, 4}));
  // Two crops times five rows gives 10 entries.
  EXPECT_EQ(suodattimet.size(), 10);  // each chosen crop once per row
  EXPECT_EQ(suodattimet.mid(0, 2), (QStringList{"ohra", "timotei"}));
}
