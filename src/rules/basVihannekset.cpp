// SPDX-License-Identifier: MIT
#include "rules/basVihannekset.h"

#include "rules/LimitTables.h"

namespace ralvo {

using namespace limits;

namespace {

// N2 of "Selleri" and "Purjo": Savimaat, Karkeat kiv.maat, Eloperäiset, and
// any other soil group.
constexpr std::array<short, 4> kSelleriN2 = {50, 40, 30, 40};

// One row serves every crop named in crops. When n2BySoil is set it takes the place of n2, so the
// 0 in the n2 column of Selleri and Purjo is not read.
struct VegetableNRow {
  Crops crops;
  SoilCells n1;
  short n2;
  const std::array<short, 4>* n2BySoil = nullptr;
};
// The -1 of Kesäkaali reaches the caller as no value, while a 0 in the same column is passed on as
// an amount.
constexpr VegetableNRow kVihannesN[] = {
    {{u"Avomaan kurkku"}, {95, 85, 75}, 45},
    {{u"Kurpitsa"}, {100, 90, 90}, 40},
    {{u"Keräkaali", u"Ruusukaali"}, {90, 80, 70}, 40},
    {{u"Kesäkaali"}, {90, 80, 70}, -1},
    {{u"Talvikaali"}, {100, 90, 80}, 50},
    {{u"Kiinankaali", u"Muut kaalit"}, {110, 95, 85}, 45},
    {{u"Kukkakaali"}, {130, 115, 100}, 45},
    {{u"Lanttu"}, {90, 80, 70}, 30},
    {{u"Kesäporkkana"}, {100, 90, 80}, 0},
    {{u"Varastoporkkana"}, {60, 55, 50}, 30},
    {{u"Punajuuri"}, {110, 100, 80}, 0},
    {{u"Selleri"}, {80, 70, 60}, 0, &kSelleriN2},
    {{u"Sipuli", u"Muut sipulikasvit"}, {65, 60, 50}, 30},
    {{u"Purjo"}, {80, 70, 60}, 0, &kSelleriN2},
    {{u"Tarhaherne", u"Papu"}, {45, 40, 40}, 0},
    {{u"Keräsalaatti", u"Lehtisalaatti"}, {115, 100, 85}, 0},
};

// A separate list of names, not derived from the table above: Keräkaali and Ruusukaali have a row
// there and are missing here.
constexpr std::array<QStringView, 16> kVanhatVihannekset = {
    u"Avomaan kurkku",  u"Kurpitsa",   u"Kesäkaali", u"Talvikaali",
    u"Kiinankaali",     u"Kukkakaali", u"Lanttu",    u"Kesäporkkana",
    u"Varastoporkkana", u"Punajuuri",  u"Selleri",   u"Sipuli",
    u"Purjo",           u"Tarhaherne", u"Papu",      u"Rapea keräsalaatti"};

}  // namespace

// Both outputs are set to kNone before the lookup, so an unknown crop leaves nothing stale in
// them. The result speaks for n1 alone, and n2 can hold a value when it is false.
bool HaeVihanneksenNErat(const QString& kasvi, int maalajiryhma, short& n1, short& n2) {
  n1 = n2 = kNone;
  const VegetableNRow* row = findRow<VegetableNRow>(kVihannesN, kasvi.trimmed());
  if (!row) return false;
  if (validSoil(maalajiryhma)) n1 = row->n1[maalajiryhma];
  // An invalid soil group falls back to the last cell: Selleri then gives n2 = 40 while n1 stays
  // kNone.
  n2 = row->n2BySoil ? (*row->n2BySoil)[validSoil(maalajiryhma) ? maalajiryhma : 3] : row->n2;
  return n1 >= 0;
}

namespace older {

// The crop goes to the lookup as given, without the trim HaeVihanneksenNErat does.
bool OnkoVihannesVanha(const QString& kasvi) {
  return listed(kVanhatVihannekset, kasvi);
}

}  // namespace older

}  // namespace ralvo
