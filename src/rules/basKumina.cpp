// SPDX-License-Identifier: MIT
#include "rules/basKumina.h"

#include "rules/EU.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/LimitTables.h"

namespace ralvo {

using namespace limits;

namespace {

constexpr short kKuminanKVahennys = 20;

// Older caraway N on "Savimaat", "Karkeat kiv.maat", "Eloperäiset": without
// and with the yes/no argument.
constexpr SoilCells kVanhaKuminaN[2] = {{50, 40, 30}, {80, 70, 60}};

}  // namespace

short HaeKuminanKRaja(const QString& kLuokka) {
  return std::max(0, HaeYleinenKRaja(kLuokka) - kKuminanKVahennys);
}

namespace older {

short carawayP(const QString& pLuokka) {
  return eu::cerealP(pLuokka, QStringLiteral("Kaura"));
}

short carawayN(int maalajiryhma, bool kylla) {
  return validSoil(maalajiryhma) ? kVanhaKuminaN[kylla][maalajiryhma] : kNone;
}

}  // namespace older

}  // namespace ralvo
