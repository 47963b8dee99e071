// SPDX-License-Identifier: MIT
#pragma once
// Per-crop N and K tables of the berries. The humus class is trimmed; -1
// means no value. N2 depends on the soil group alone; the strawberry tables
// set none.

#include <QString>

namespace ralvo {

// The berry crops and "Omena" (crop trimmed).
bool OnkoMarjakasvi(const QString& kasvi);

// Yes when N1 exists.
bool HaeMansikanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1);
bool HaeNiukanMansikanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen,
                            short& n1);
// Yes when both N1 and N2 exist.
bool HaeMustaherukanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                          short& n2);
bool HaeHerukanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                     short& n2);
bool HaeKarviaisenNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                        short& n2);
bool HaeVadelmanNRaja(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1,
                      short& n2);

// K by class; "-" 0, a text outside the classes -1.
short HaeMansikanKRaja(const QString& kLuokka, bool perustaminen);
short HaeMustaherukanKRaja(const QString& kLuokka, bool perustaminen);
short HaeHerukanKRaja(const QString& kLuokka, bool perustaminen);
short HaeKarviaisenKRaja(const QString& kLuokka, bool perustaminen);
short HaeVadelmanKRaja(const QString& kLuokka, bool perustaminen);

namespace older {

// Tables of the earlier rules that no current rule uses. Class tables by
// establishment: "-" 0, a text outside the classes -1.
short berryClassTable(const QString& luokka, bool perustaminen);  // the four alike
short berryClassTableLow(const QString& luokka, bool perustaminen);
short berryClassTableHigh(const QString& luokka, bool perustaminen);
short berryK(const QString& kLuokka, bool perustaminen);
// N1 by soil group and humus class, N2 by soil group; yes when N1 exists.
bool berryN(int maalajiryhma, const QString& multavuus, bool perustaminen, short& n1, short& n2);

}  // namespace older

}  // namespace ralvo
