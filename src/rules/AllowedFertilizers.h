// SPDX-License-Identifier: MIT
#pragma once
// Restricting the allowed fertilizers without the window: one row per
// fertilizer from key 1 (row i - 1 is key i), its first character "+" for
// allowed and "-" for not; the group buttons, the accept into the
// catalogue's flags, and the check that keeps one fertilizer in use.

#include <QString>
#include <QStringList>
#include <vector>

#include "plandb/tLannoite.h"

namespace ralvo {

// The rows on opening: "+  " or "-  ", name (analysis).
QStringList RajoituksenRivit(const std::vector<tLannoite>& lannoitteet);
// The row with its first character switched: "+" to "-", anything else to "+".
QString VaihdettuRivi(const QString& rivi);
// The row with its first character set.
QString MerkittyRivi(const QString& rivi, bool plus);

enum class LannoiteRyhma { Luomu, Vede, Zazazuv, Peruna, Juurikas, Puutarha };
bool KuuluuRyhmaan(const tLannoite& l, LannoiteRyhma ryhma);
// The information shown when no fertilizer belongs to the group.
QString RyhmaPuuttuu(LannoiteRyhma ryhma);
// A group button: the rows of the group's fertilizers rewritten as "+ " or
// "- ", name (analysis). No (and no row changed) when the group is empty.
bool MerkitseRyhma(const std::vector<tLannoite>& lannoitteet, LannoiteRyhma ryhma, bool plus,
                   QStringList& rivit);

// "OK": the flags from the rows. No, and nothing changed, when no row is "+".
bool AsetaSallitut(std::vector<tLannoite>& lannoitteet, const QStringList& rivit);

// Guards unticking a fertilizer: at most one of gLannoitteet allowed shows
// "Käytössä on oltava vähintään 1 lannoite" and gives true.
bool OnkoVainYksiLannoiteKaytossa();

}  // namespace ralvo
