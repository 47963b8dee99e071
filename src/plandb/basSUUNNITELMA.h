// SPDX-License-Identifier: MIT
#pragma once
// Plan checks of the plan module that other windows call.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

class RowSink;
class clsColLohkonNaytteet;

// Whether the parcel has a plan this year: kind 1 a fertilization plan
// (fKeyTamaVuosi not 0), 2 a liming plan (fKeyKalSu not 0), -1 either; any
// other kind no. With varoita and such a plan, a warning that the plan must
// be deleted first. A parcel not found or a failure: the disk-error box and
// yes, so that nothing is done to a parcel that could not be checked.
bool OnkoLohkollaSuunnitelma(const QString& dbPolku, std::int32_t keyLohko, std::int16_t laji,
                             bool varoita);

// How many of the given parcels OnkoLohkollaSuunnitelma answers yes for,
// with the same boxes in the same order, their rows read in sets; a parcel
// the sets do not answer is checked on its own.
int MontakoLohkollaSuunnitelma(const QString& dbPolku, const std::vector<std::int32_t>& avaimet,
                               std::int16_t laji, bool varoita);

// The warning for the plans found; empty when none of that kind.
QString suunnitelmaVaroitus(std::int16_t laji, bool lannoitus, bool kalkitus);

// One row per sample in collection order: "# " (main sample) or three blanks,
// then the running number + ".  Kartalla nro:" + the map number ("?" when
// blank), trimmed; item data the running number. Emptied first when asked.
void ListaaNaytteet(const clsColLohkonNaytteet& naytteet, RowSink& lista, bool tyhjenna);

}  // namespace ralvo
