// SPDX-License-Identifier: MIT
#pragma once
// Variety N of the cereal window: the crop's code in the variety table, the
// variety N put into the crop's need, and the box "Lajikkeen N- suositus".

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "cropforms/cereal/ViljaTila.h"

namespace ralvo {

// The option dialog: caption and button texts; the chosen position, or none
// when it was cancelled.
using tViljalajinValinta =
    std::function<std::optional<int>(const QString& otsikko, const QStringList& painikkeet)>;

// The variety crop code of a crop name ("OHRA" ...); empty, after the
// information, when the crop has none. The mixed crop asks which
// recommendation to use, "Muu vilja" whether it is triticale.
QString HaeLajikkeenKasvikoodi(const QString& kasvi, const tViljalajinValinta& valitse);

// The variety N of gLajikeNValinta into the crop's need (cut to the N limit
// with an information), or with variety N 0 the table's N again; then the
// sums; lblLajikeN the variety name, or the box unticked when the choice
// holds no N.
void SovitaLajikkeenN(tViljaTila& t);

// For the planning models: the three into gLajikeNValinta, then
// SovitaLajikkeenN.
void AsetaLajikeN(tViljaTila& t, int lajikeN, int lajikeEuN, const QString& lajike);

// "Lajikkeen N- suositus" unticked: the choice dropped and the crop's need
// fetched again (the crop list back to "-" when that fails).
void PoistaLajikeN(tViljaTila& t);

}  // namespace ralvo
