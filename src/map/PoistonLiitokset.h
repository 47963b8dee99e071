// SPDX-License-Identifier: MIT
#pragma once
// The links a farm's or a map's delete takes from every plan: named before
// the delete, removed once the maps are gone from the disk.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "map/KartanSuunnitelmat.h"

namespace ralvo {

// The links of one plan to the maps a deletion takes.
struct TilanLiitokset {
  QString suunnitelma;
  QList<std::int32_t> lohkot;
  QStringList nimet;  // the parcels' names, in link order
};
// Whether a link's map (its path with ".dbf") is one a deletion takes.
using Karttaehto = std::function<bool(const QString& kartta)>;
// The maps of a farm folder; the one map of a path with ".dbf".
Karttaehto TilanKartat(const QString& tilakansio);
Karttaehto VainKartta(const QString& kartta);
// Every plan's links to the maps taken: the open window's list for its
// plan, the other plans given (those the map window answers to) and those
// of the register, read quietly (a plan that cannot be read is left out).
std::vector<TilanLiitokset> PoistettavienKarttojenLiitokset(
    const Karttaehto& kartat, const KartanSuunnitelmat::Ikkuna& ikkuna, const QStringList& muut);
// Drops from each plan its links to the maps taken that are no longer on
// the disk and stores the list; false when a store failed (its disk box
// told).
bool PuraPoistettujenKarttojenLiitokset(const std::vector<TilanLiitokset>& liitokset,
                                        const Karttaehto& kartat,
                                        const KartanSuunnitelmat::Ikkuna& ikkuna);

}  // namespace ralvo
