// SPDX-License-Identifier: MIT
#pragma once
// Steps that the normal and the reduced grassland N rules share, written once
// for applications held as a plain number (the normal rules start them at 0)
// or as an optional one (the reduced rules start them without a value, which
// counts as 0 in arithmetic). Internal to the rules.

#include <QString>
#include <optional>

#include "rules/LimitTables.h"

namespace ralvo::limits {

inline short amountOf(short v) {
  return v;
}
inline short amountOf(const std::optional<short>& v) {
  return v.value_or(0);
}

// The corrections of the N refinement applied to a total and the first two
// applications; no for a type outside 0..3, which changes nothing.
template <class V>
bool applyRefinement(int tyyppi, short nKorjaus, short rajaKorjaus, short& yhteensa, V& n1, V& n2) {
  const auto notBelowZero = [](int v) { return to16(std::max(v, 0)); };
  switch (tyyppi) {
    case 0:
      return true;
    case 1:
    case 2:
      yhteensa = to16(yhteensa + nKorjaus);
      n1 = notBelowZero(amountOf(n1) + nKorjaus);
      return true;
    case 3:
      if (nKorjaus != 0) {
        n1 = notBelowZero(amountOf(n1) + nKorjaus - rajaKorjaus);
        n2 = notBelowZero(amountOf(n2) + rajaKorjaus);
        yhteensa = notBelowZero(yhteensa + nKorjaus);
      } else {
        n1 = notBelowZero(amountOf(n1) - 20);
      }
      return true;
    default:
      return false;
  }
}

// N of an establishment in summer on that zone (only for a valid zone), and
// in autumn.
short summerEstablishmentN(int vyohyke, int maalajiryhma);
inline constexpr short kAutumnEstablishmentN = 30;

// Spring establishment without a cover crop on that soil group: N1/N2/N3
// with the totals for 1 and 2 cuts.
const TotalsPerCut& springEstablishment(int maalajiryhma);

// The N of an establishment in the same season and its addition to the rule
// text: summer first, else autumn, else 0 and no text.
short establishmentN(int vyohyke, int maalajiryhma, bool kesaperustaminen, bool syysperustaminen,
                     QString& saanto);

// Puts the establishment's N after the last cut (N2 with 1 cut, N3 with 2;
// any other count makes all three -1), provided the amount is not 0 and N1
// has not been ruled out; the amount always goes to the total.
template <class V>
void addEstablishment(short maara, int niittoja, short& yhteensa, V& n1, V& n2, V& n3) {
  if (maara != 0 && amountOf(n1) >= 0) {
    if (niittoja == 1) {
      n2 = maara;
    } else if (niittoja == 2) {
      n3 = maara;
    } else {
      n1 = kNone;
      n2 = kNone;
      n3 = kNone;
    }
  }
  yhteensa = to16(yhteensa + maara);
}

// The applications of a grassland rule as it builds them, with the season
// total they add to.
template <class V>
struct GrassApplications {
  short& yhteensa;
  int niittoja;
  V n1{}, n2{}, n3{};

  void take(const Applications& a) {
    n1 = a.n1;
    n2 = a.n2;
    n3 = a.n3;
    yhteensa = to16(yhteensa + a.total);
  }
  void take(const TotalsPerCut& r) {
    n1 = r.n1;
    n2 = r.n2;
    n3 = r.n3;
    r.addTotal(niittoja, yhteensa);
  }
  void establish(int vyohyke, int maalajiryhma, bool kesaperustaminen, bool syysperustaminen,
                 QString& saanto) {
    addEstablishment(
        establishmentN(vyohyke, maalajiryhma, kesaperustaminen, syysperustaminen, saanto), niittoja,
        yhteensa, n1, n2, n3);
  }
  QString text() const { return applicationsText(n1, n2, n3); }
};

}  // namespace ralvo::limits
