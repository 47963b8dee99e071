// SPDX-License-Identifier: MIT
#pragma once
// LANTALAJIT row by row: the row mapping that the catalogue readers share,
// and the operations of the manure-type editor. Each operation reports its
// failure with the disk-error box and answers no; nothing is then written.

#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/tLantalaji.h"
#include "platform/db/Database.h"

namespace ralvo {

tLantalaji lueLantalaji(db::Recordset& rs);
void kirjoitaLantalaji(db::Recordset& rs, const tLantalaji& l);

// The types the editor lists (not the "-" row, not key 0), highest key
// first, and the next free key that the "-" row holds (0 without it).
bool LueLantalajilista(const QString& dbPolku, std::vector<tLantalaji>& rivit,
                       std::int32_t& seuraavaAvain);
// The row of the key; a key without a row is refused.
bool LueLantalajiAvaimella(const QString& dbPolku, std::int32_t avain, tLantalaji& lantalaji);
// Writes the row of l.keyLantalaji.
bool TallennaLantalaji(const QString& dbPolku, const tLantalaji& lantalaji);
// Adds the type under the next free key and raises the "-" row's key by one,
// both or neither; the key given is set in lantalaji.
bool LisaaLantalaji(const QString& dbPolku, tLantalaji& lantalaji);
bool PoistaLantalaji(const QString& dbPolku, std::int32_t avain);

}  // namespace ralvo
