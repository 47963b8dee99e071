// SPDX-License-Identifier: MIT
#pragma once
// Caraway limits.

#include <QString>

namespace ralvo {

// The general K limit of the class less 20, never below 0.
short HaeKuminanKRaja(const QString& kLuokka);

namespace older {

// Caraway P of the earlier rules: their cereal P as for "Kaura".
short carawayP(const QString& pLuokka);
// Caraway N of the earlier rules by soil group; -1 for another group.
short carawayN(int maalajiryhma, bool kylla);

}  // namespace older

}  // namespace ralvo
