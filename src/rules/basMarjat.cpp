// SPDX-License-Identifier: MIT
#include "rules/basMarjat.h"

#include "rules/LimitTables.h"

namespace ralvo {

using namespace limits;

namespace {

// The size is spelled out, so a new crop needs the number raised with it; a number larger than the
// list would leave null views at the end. "Omena" counts as a berry crop here although none of the
// limit functions below is named for it.
constexpr std::array<QStringView, 7> kMarjakasvit = {u"Mansikka, voimakas N",
                                                     u"Mansikka, niukka N",
                                                     u"Mustaherukka",
                                                     u"Puna- ja valkoherukka",
                                                     u"Karviainen",
                                                     u"Vadelma",
                                                     u"Omena"};

// N1 by soil group and humus class; N2 by soil group where the table has one.
struct BerryNRow {
  HumusRow n1;
  // Empty means the crop has no N2 at all, which differs from cells of 0: those are a real limit
  // of 0 and count as found.
  std::optional<SoilCells> n2 = std::nullopt;
};
// The row is picked by the establishment flag: "with" when it is set, "without" when it is not.
struct BerryNTable {
  BerryNRow with;
  BerryNRow without;
};

constexpr BerryNTable kMansikkaN = {{{45, 40, 30, 25, 35, 30, 20, 15, 15}},
                                    {{45, 40, 30, 25, 35, 30, 25, 15, 15}}};
// A single row rather than a pair, since this crop's N1 does not depend on establishment.
constexpr BerryNRow kNiukkaMansikkaN = {{30, 25, 20, 15, 25, 20, 15, 10, 10}};
// In the establishment row N2 is 0 on each soil group, so the lookup still succeeds and hands back
// 0. Without establishment, soil group 2 gives N2 10.
constexpr BerryNTable kMustaherukkaN = {
    {{35, 30, 20, 15, 30, 20, 15, 10, 10}, SoilCells{0, 0, 0}},
    {{45, 35, 25, 20, 35, 25, 20, 15, 15}, SoilCells{15, 15, 10}}};
constexpr BerryNTable kVadelmaN = {{{35, 30, 20, 15, 30, 20, 15, 10, 10}, SoilCells{0, 0, 0}},
                                   {{45, 35, 25, 20, 35, 35, 20, 15, 15}, SoilCells{15, 15, 10}}};
constexpr BerryNTable kHerukkaN = {{{50, 40, 30, 20, 40, 30, 20, 15, 15}, SoilCells{0, 0, 0}},
                                   {{55, 50, 45, 35, 50, 45, 35, 20, 20}, SoilCells{25, 20, 15}}};
constexpr BerryNTable kVanhaMarjaN = {
    {{65, 60, 45, 30, 50, 40, 30, 20, 20}, SoilCells{0, 0, 0}},
    {{95, 70, 45, 30, 70, 50, 40, 30, 30}, SoilCells{30, 30, 20}}};

// Writes n1 even when the answer is no, so callers must test the result before using the values. A
// null n2 means the caller wants N1 only, and N2 then has no part in the result. With a pointer
// given, the row must hold N2 cells, or the final test reads whatever the caller had in *n2.
bool lookUp(const BerryNRow& row, int maalajiryhma, const QString& multavuus, short& n1,
            short* n2) {
  n1 = humusCell(row.n1, maalajiryhma, multavuus);
  // The group is checked before it is used as an index; a group outside the table gives kNone,
  // which turns the result to no.
  if (n2 && row.n2) *n2 = validSoil(maalajiryhma) ? (*row.n2)[maalajiryhma] : kNone;
  return n1 >= 0 && (!n2 || *n2 >= 0);
}
// Only chooses the row by establishment; the overload above does the reading.
bool lookUp(const BerryNTable& table, int maalajiryhma, const QString& multavuus, bool perustaminen,
            short& n1, short* n2) {
  return lookUp(perustaminen ? table.with : table.without, maalajiryhma, multavuus, n1, n2);
}

// The classes "Hyvä" to "Huono"; the two best classes and "-" give 0, any
// other text -1.
constexpr ClassRow fromHyva(short hyva, short tyydyttava, short valttava, short huononlainen,
                            short huono) {
  // The cells run from the best class down, the reverse of the class numbers 1 to 7, followed by
  // the cells for "-" and for any other text. With fromHyva(60, 100, 150, 190, 220), "Korkea"
  // gives 0, "Hyvä" 60 and "Huono" 220.
  return {0, 0, hyva, tyydyttava, valttava, huononlainen, huono, 0, -1};
}

constexpr EstablishedClassRow kMansikkaK = {fromHyva(60, 100, 150, 190, 220),
                                            fromHyva(30, 50, 75, 95, 110)};
// One table serves two crops, so a change here moves the K limit of both.
constexpr EstablishedClassRow kMustaherukkaJaVadelmaK = {fromHyva(70, 100, 135, 165, 200),
                                                         fromHyva(45, 65, 95, 110, 135)};
constexpr EstablishedClassRow kHerukkaJaKarviainenK = {fromHyva(85, 130, 165, 200, 240),
                                                       fromHyva(55, 85, 110, 135, 160)};

// The earlier rules' tables name every class from "Arv. korkea" on, which
// are 0 in all of them.
constexpr EstablishedClassRow kVanhaLuokka = {fromHyva(30, 50, 60, 70, 80),
                                              fromHyva(20, 25, 30, 35, 40)};
// Lower than kVanhaLuokka in each class from "Hyvä" down: "Tyydyttävä" is 30 against 50 in the
// first row.
constexpr EstablishedClassRow kVanhaLuokkaMatala = {fromHyva(15, 30, 40, 50, 60),
                                                    fromHyva(10, 15, 17, 20, 25)};
// Higher than kVanhaLuokka except for "Hyvä" in the second row, where both have 20.
constexpr EstablishedClassRow kVanhaLuokkaKorkea = {fromHyva(40, 60, 70, 80, 90),
                                                    fromHyva(20, 30, 35, 40, 45)};
constexpr EstablishedClassRow kVanhaK = {fromHyva(75, 150, 210, 245, 300),
                                         fromHyva(50, 100, 140, 165, 400)};

}  // namespace

bool OnkoMarjakasvi(const QString& kasvi) {
  return listed(kMarjakasvit, kasvi.trimmed());
}

bool HaeMansikanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1) {
  return lookUp(kMansikkaN, maalajiryhma, multavuus, perustaminen, n1, nullptr);
}

// The establishment flag is accepted but ignored: both values give the same N1.
bool HaeNiukanMansikanNRaja(int maalajiryhma, const QString& multavuus, bool, short& n1) {
  return lookUp(kNiukkaMansikkaN, maalajiryhma, multavuus, n1, nullptr);
}

// N2 needs only the soil group, so it can be filled in even when N1 is missing and the answer is
// no.
bool HaeMustaherukanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                          short& n2) {
  return lookUp(kMustaherukkaN, maalajiryhma, multavuus, perustaminen, n1, &n2);
}

bool HaeHerukanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                     short& n2) {
  return lookUp(kHerukkaN, maalajiryhma, multavuus, perustaminen, n1, &n2);
}

// Shares the currant N table, as it shares the currant K rows, so a change to either reaches both
// crops.
bool HaeKarviaisenNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                        short& n2) {
  return HaeHerukanNRaja(maalajiryhma, multavuus, perustaminen, n1, n2);
}

bool HaeVadelmanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                      short& n2) {
  return lookUp(kVadelmaN, maalajiryhma, multavuus, perustaminen, n1, &n2);
}

short HaeMansikanKRaja(const QString& kLuokka, bool perustaminen) {
  return classCell(kMansikkaK(perustaminen), kLuokka);
}
short HaeMustaherukanKRaja(const QString& kLuokka, bool perustaminen) {
  return classCell(kMustaherukkaJaVadelmaK(perustaminen), kLuokka);
}
// Shares its K rows with HaeMustaherukanKRaja, while its N comes from a table of its own.
short HaeVadelmanKRaja(const QString& kLuokka, bool perustaminen) {
  return classCell(kMustaherukkaJaVadelmaK(perustaminen), kLuokka);
}
short HaeHerukanKRaja(const QString& kLuokka, bool perustaminen) {
  return classCell(kHerukkaJaKarviainenK(perustaminen), kLuokka);
}
short HaeKarviaisenKRaja(const QString& kLuokka, bool perustaminen) {
  return classCell(kHerukkaJaKarviainenK(perustaminen), kLuokka);
}

namespace older {

short berryClassTable(const QString& luokka, bool perustaminen) {
  return classCell(kVanhaLuokka(perustaminen), luokka);
}
short berryClassTableLow(const QString& luokka, bool perustaminen) {
  return classCell(kVanhaLuokkaMatala(perustaminen), luokka);
}
short berryClassTableHigh(const QString& luokka, bool perustaminen) {
  return classCell(kVanhaLuokkaKorkea(perustaminen), luokka);
}
short berryK(const QString& kLuokka, bool perustaminen) {
  return classCell(kVanhaK(perustaminen), kLuokka);
}
// The result tests N2 as well as N1, but N2 fails only for a soil group outside the table, as its
// cells are all 0 or more.
bool berryN(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1, short& n2) {
  return lookUp(kVanhaMarjaN, maalajiryhma, multavuus, perustaminen, n1, &n2);
}

}  // namespace older

}  // namespace ralvo
