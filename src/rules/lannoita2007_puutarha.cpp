// SPDX-License-Identifier: MIT
// Support-scheme limits of berries, fruit, nursery crops and vegetables.
#include "rules/LANNOITA_taulukot.h"
#include "rules/LimitTables.h"
#include "rules/basMarjat.h"
#include "rules/basVihannekset.h"
#include "rules/lannoita2007.h"

namespace ralvo {

using namespace limits;

namespace {

// Total N by humus class, with establishment and without.
struct TotalNRow {
  HumusRow with;
  HumusRow without;
  const HumusRow& operator()(bool perustaminen) const { return perustaminen ? with : without; }
};
// berryCheck recognises this table and kMuutMarjatN by their addresses, so a row of kMarjat that
// pointed to a copy with the same numbers would lose the check of its applications against the
// total.
constexpr TotalNRow kMarjatN = {{50, 50, 30, 30, 35, 35, 20, 20, 15},
                                {70, 70, 60, 50, 60, 55, 45, 40, 30}};
constexpr TotalNRow kMuutMarjatN = {{60, 50, 40, 30, 50, 40, 30, 20, 20},
                                    {90, 85, 80, 70, 80, 75, 65, 50, 40}};
constexpr TotalNRow kHedelmatN = {{65, 60, 45, 30, 50, 40, 30, 20, 20},
                                  {125, 100, 75, 70, 100, 80, 70, 60, 50}};
constexpr TotalNRow kTaimitarhaN = {{140, 140, 120, 120, 140, 140, 120, 120, 100},
                                    {120, 120, 100, 100, 120, 120, 100, 100, 90}};

// The berries whose applications come from a table of their own.
using BerryN = bool (*)(int, const QString&, bool, short&, short&);
// Fits the strawberry lookup, which gives a single application, to the BerryN signature. The last
// parameter is not written, so the n2 of 0 that HaePuutarhanNRaja sets beforehand stands and the
// sum it checks is n1 alone.
bool mansikka(int ryhma, const QString& multavuus, bool perustaminen, short& n1, short&) {
  return HaeMansikanNRaja(ryhma, multavuus, perustaminen, n1);
}
bool niukkaMansikka(int ryhma, const QString& multavuus, bool perustaminen, short& n1, short&) {
  return HaeNiukanMansikanNRaja(ryhma, multavuus, perustaminen, n1);
}
struct BerryRow {
  QStringView kasvi;
  QStringView ryhma;  // the start of the rule text; null: the crop's name
  const TotalNRow* yhteensa;
  BerryN sovellukset;  // null: the first application is the total
};
// The two strawberry rows share their total and rule text and differ only in the function that
// gives the first application.
constexpr BerryRow kMarjat[] = {
    {u"Taimitarhakasvit", {}, &kTaimitarhaN, nullptr},
    {u"Mansikka, voimakas N", u"Mansikka", &kMarjatN, mansikka},
    {u"Mansikka, niukka N", u"Mansikka", &kMarjatN, niukkaMansikka},
    {u"Vadelma", {}, &kMarjatN, HaeVadelmanNRaja},
    {u"Mustaherukka", {}, &kMarjatN, HaeMustaherukanNRaja},
    {u"Muut marjat", u"Muut marjat", &kMuutMarjatN, nullptr},
    {u"Puna- ja valkoherukka", u"Muut marjat", &kMuutMarjatN, HaeHerukanNRaja},
    {u"Karviainen", u"Muut marjat", &kMuutMarjatN, HaeKarviaisenNRaja},
    {u"Hedelmät", {}, &kHedelmatN, nullptr},
};
// Nursery crops and fruit have no applications to check against the total.
bool berryCheck(const BerryRow& row) {
  // "Muut marjat" passes this test too although it has no application function: its n1 is the
  // total and its n2 is 0, so the check cannot reject it.
  return row.yhteensa == &kMarjatN || row.yhteensa == &kMuutMarjatN;
}

struct VegetableNRow {
  Crops crops;
  QStringView saanto;  // null: the crop's name
  SoilCells yhteensa;
  bool erat;  // applications from HaeVihanneksenNErat, else first = total
};
// The cell is picked by soil group: "Sipuli" in group 2 has a total of 100. The saanto text serves
// only as the rule text; HaeVihanneksenNErat is still asked with the crop's own name.
constexpr VegetableNRow kVihanneksetN[] = {
    {{u"Keräkaali", u"Ruusukaali", u"Kukkakaali", u"Lanttu", u"Purjo"}, {}, {240, 230, 230}, true},
    {{u"Muut sipulikasvit", u"Sipuli"}, u"Muut sipulikasvit", {120, 110, 100}, true},
    {{u"Muut kaalit", u"Kiinankaali"}, u"Muut kaalit", {175, 160, 130}, true},
    {{u"Kesäporkkana", u"Varastoporkkana"}, u"Porkkana", {180, 170, 160}, true},
    {{u"Punajuuri"}, u"Muut juurekset", {180, 170, 160}, true},
    {{u"Tarhaherne", u"Papu"}, u"Palkokasvit", {55, 50, 40}, true},
    {{u"Keräsalaatti", u"Lehtisalaatti"}, u"Kerä- ja lehtisalaatit", {130, 120, 100}, true},
    {{u"Muut vihannekset", u"Yrtit"}, u"Muut vihannekset ja yrtit", {160, 140, 125}, false},
    {{u"Siemenmausteet", u"Muut kasvit"}, u"Siemenmausteet ja muut kasvit", {90, 80, 50}, false},
};

struct GardenPRow {
  Crops crops;
  QStringView saanto;  // null: the crop's name
  EstablishedClassRow p;
};
// Two rows of kPuutarhaP share these values, so a change here moves the P limits of both
// strawberries, raspberry and blackcurrant together.
constexpr EstablishedClassRow kMarjaP = {{0, 10, 25, 40, 50, 60, 70, 0, 0},
                                         ClassRow{0, 10, 20, 25, 30, 35, 40, 0, 0}};
// The crop groups are not those of the N table: "Lanttu" is with the root crops here but shares
// the row of "Keräkaali" for N. A crop moved in one table need not move in the other.
constexpr GardenPRow kPuutarhaP[] = {
    {{u"Taimitarhakasvit"}, u"Taimitarhakasvit", {{0, 20, 40, 60, 70, 80, 90, 0, 0}}},
    {{u"Mansikka, voimakas N", u"Mansikka, niukka N"}, u"Mansikka", kMarjaP},
    {{u"Vadelma", u"Mustaherukka"}, {}, kMarjaP},
    {{u"Muut marjat", u"Puna- ja valkoherukka", u"Karviainen"},
     u"Muut marjat",
     {{0, 15, 30, 50, 60, 70, 80, 0, 0}, ClassRow{0, 15, 25, 30, 35, 40, 50, 0, 0}}},
    {{u"Hedelmät"},
     u"Hedelmät",
     {{0, 25, 40, 60, 70, 80, 90, 0, 0}, ClassRow{0, 10, 20, 30, 35, 40, 45, 0, 0}}},
    {{u"Keräkaali", u"Ruusukaali", u"Kiinankaali", u"Kukkakaali", u"Muut kaalit",
      u"Muut sipulikasvit", u"Purjo", u"Sipuli"},
     u"Kaalit, sipulit",
     {{10, 30, 50, 60, 80, 110, 110, 0, 0}}},
    {{u"Varastoporkkana"}, u"Varastoporkkana", {{20, 30, 40, 55, 75, 100, 100, 0, 0}}},
    {{u"Kesäporkkana", u"Punajuuri", u"Lanttu"},
     u"Juurekset",
     {{10, 30, 35, 55, 75, 100, 100, 0, 0}}},
    {{u"Papu", u"Tarhaherne"}, u"Palkokasvit", {{10, 15, 20, 25, 35, 50, 50, 0, 0}}},
    {{u"Lehtisalaatti", u"Keräsalaatti", u"Muut vihannekset"},
     u"Muut vihannekset",
     {{10, 30, 40, 50, 60, 100, 100, 0, 0}}},
    {{u"Yrtit", u"Siemenmausteet"}, u"Yrtit ja siemenmausteet", {{0, 0, 8, 12, 20, 24, 32, 0, 0}}},
};

// Berry K tables by crop; then the general K of herbs and seed spices.
struct BerryKRow {
  Crops crops;
  short (*k)(const QString&, bool);
};
// These functions take perustaminen besides the K class, which the plain class rows of
// kVihanneksetK have no place for.
constexpr BerryKRow kMarjatK[] = {
    {{u"Mansikka, voimakas N", u"Mansikka, niukka N"}, HaeMansikanKRaja},
    {{u"Vadelma"}, HaeVadelmanKRaja},
    {{u"Mustaherukka"}, HaeMustaherukanKRaja},
    {{u"Karviainen"}, HaeKarviaisenKRaja},
    {{u"Puna- ja valkoherukka"}, HaeHerukanKRaja},
};
constexpr Crops kYleinenKKasvit = {u"Yrtit", u"Siemenmausteet", u"Muut kasvit"};

struct CropClassRow {
  Crops crops;
  ClassRow k;
};
constexpr CropClassRow kVihanneksetK[] = {
    {{u"Avomaan kurkku"}, {0, 70, 90, 110, 130, 140, 150, 0, -1}},
    {{u"Kurpitsa"}, {0, 60, 100, 150, 200, 210, 220, 0, -1}},
    {{u"Keräkaali", u"Ruusukaali", u"Muut kaalit"}, {0, 50, 90, 140, 180, 200, 210, 0, -1}},
    {{u"Kiinankaali"}, {0, 40, 80, 120, 160, 180, 190, 0, -1}},
    {{u"Kukkakaali"}, {0, 50, 90, 130, 170, 190, 200, 0, -1}},
    {{u"Lanttu"}, {0, 60, 100, 150, 200, 210, 220, 0, -1}},
    {{u"Kesäporkkana", u"Varastoporkkana"}, {0, 50, 100, 140, 170, 190, 210, 0, -1}},
    {{u"Punajuuri"}, {0, 50, 90, 120, 160, 180, 190, 0, -1}},
    {{u"Selleri"}, {0, 70, 100, 150, 180, 200, 210, 0, -1}},
    {{u"Muut sipulikasvit", u"Sipuli"}, {0, 40, 60, 90, 120, 150, 170, 0, -1}},
    {{u"Purjo"}, {0, 70, 100, 150, 180, 200, 210, 0, -1}},
    {{u"Tarhaherne"}, {0, 30, 50, 70, 100, 120, 130, 0, -1}},
    {{u"Papu"}, {0, 40, 60, 80, 110, 130, 140, 0, -1}},
    {{u"Lehtisalaatti", u"Keräsalaatti"}, {0, 30, 50, 100, 150, 170, 190, 0, -1}},
};

// Kept by hand apart from the limit tables: "Muut juurekset" and "Palkokasvit" are here but are
// only rule texts in kVihanneksetN, while "Muut kasvit" has an N row and is not here. The size
// must follow the list, since a larger number would leave null names at the end.
constexpr std::array<QStringView, 21> kVihannekset = {
    u"Keräkaali",     u"Ruusukaali",   u"Kukkakaali",        u"Kiinankaali",      u"Muut kaalit",
    u"Lanttu",        u"Kesäporkkana", u"Varastoporkkana",   u"Punajuuri",        u"Muut juurekset",
    u"Sipuli",        u"Purjo",        u"Muut sipulikasvit", u"Tarhaherne",       u"Papu",
    u"Palkokasvit",   u"Keräsalaatti", u"Lehtisalaatti",     u"Muut vihannekset", u"Yrtit",
    u"Siemenmausteet"};

}  // namespace

// Finds the crop first among the berries and fruit, then among the vegetables, and returns true
// only when both the total and the first application have a value. multavuus is trimmed in place,
// so the caller's string changes. saanto is written only for a crop found in a table, and it may
// be filled even when the result is false.
bool HaePuutarhanNRaja(int maalajiryhma, QString& multavuus, const QString& kasvi,
                       bool perustaminen, short& yhteensa, short& n1, short& n2, QString& saanto) {
  // These values are the failure result: a crop that matches no branch below keeps them and the
  // function returns false. n2 starts at 0 instead of kNone so that a crop with one application
  // can still be summed.
  yhteensa = n1 = kNone;
  n2 = 0;
  // Must come before the tables are read, because the soil group indexes the vegetable totals
  // directly.
  if (!validSoil(maalajiryhma)) return false;
  const QString crop = kasvi.trimmed();
  multavuus = multavuus.trimmed();
  const QString vaihe =
      perustaminen ? QStringLiteral("perustamisvaihe") : QStringLiteral("vuotuislannoitus");

  bool tarkista = false;  // the applications must fit in the total
  // No crop: the limits are a real 0 and not kNone, and saanto keeps the caller's text.
  if (crop == u"-") {
    yhteensa = n1 = 0;
  } else if (const auto row = std::find_if(std::begin(kMarjat), std::end(kMarjat),
                                           [&](const BerryRow& r) { return r.kasvi == crop; });
             row != std::end(kMarjat)) {
    // For "Karviainen" in annual fertilising this gives "Muut marjat, vuotuislannoitus, " and the
    // humus class in lower case; "Vadelma" has no group text and starts with its own name.
    saanto = (row->ryhma.isNull() ? crop : row->ryhma.toString()) + QStringLiteral(", ") + vaihe +
             QStringLiteral(", ") + multavuus.toLower();
    const short total = humusCell((*row->yhteensa)(perustaminen), maalajiryhma, multavuus);
    if (!row->sovellukset) {
      yhteensa = n1 = total;
    } else if (row->sovellukset(maalajiryhma, multavuus, perustaminen, n1, n2)) {
      yhteensa = total;
    } else {
      // The function may have written n1 before it failed. yhteensa has not been set yet and is
      // still kNone.
      n1 = kNone;
    }
    tarkista = berryCheck(*row);
  } else if (const VegetableNRow* veg = findRow<VegetableNRow>(kVihanneksetN, crop)) {
    saanto = veg->saanto.isNull() ? crop : veg->saanto.toString();
    yhteensa = veg->yhteensa[maalajiryhma];
    if (!veg->erat) {
      n1 = yhteensa;
    } else if (!HaeVihanneksenNErat(crop, maalajiryhma, n1, n2)) {
      // A total without applications is of no use to the caller, so the total just read is dropped
      // as well.
      yhteensa = n1 = kNone;
    }
    tarkista = veg->erat;
  }

  // The sum is computed as int, so two short values cannot overflow it. With a total of 70,
  // applications of 50 and 30 make 80 and both results become kNone; 40 and 30 just fit and are
  // kept.
  if (tarkista && yhteensa < n1 + n2) yhteensa = n1 = kNone;
  return yhteensa != kNone && n1 != kNone;
}

// An unknown crop gives kNone and leaves saanto alone. For a known crop saanto is set before the
// class is looked up, so the text does not show that a limit was found.
short HaePuutarhanPRaja(const QString& pLuokka, const QString& kasvi, bool perustaminen,
                        QString& saanto) {
  const GardenPRow* row = findRow<GardenPRow>(kPuutarhaP, kasvi);
  if (!row) return kNone;
  saanto = row->saanto.isNull() ? kasvi : row->saanto.toString();
  return classCell(row->p(perustaminen), pLuokka);
}

// The sources are tried in turn, but no crop name occurs in two of them, so the order does not
// affect the result. perustaminen matters only for the berries of kMarjatK. A crop found nowhere
// gives kNone, which callers must keep apart from the 0 of "Vapaa...".
short HaePuutarhanKRaja(const QString& kasvi, const QString& kLuokka, bool perustaminen) {
  const QString crop = kasvi.trimmed();
  if (const BerryKRow* row = findRow<BerryKRow>(kMarjatK, crop))
    return row->k(kLuokka, perustaminen);
  if (listed(kYleinenKKasvit, crop)) return HaeYleinenKRaja(kLuokka);
  if (crop == u"Vapaa...") return 0;
  if (const CropClassRow* row = findRow<CropClassRow>(kVihanneksetK, crop))
    return classCell(row->k, kLuokka);
  return kNone;
}

bool OnkoVihannes(const QString& kasvi) {
  return listed(kVihannekset, kasvi);
}

}  // namespace ralvo
