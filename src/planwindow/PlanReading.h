// SPDX-License-Identifier: MIT
#pragma once
// What the plan window reads of a plan file besides the plan-database
// operations: the parcel keys in name order and the farm row as it stands.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

namespace db {
class Recordset;
}

// The text of a column of the current row; "" for Null or a column that an
// older plan lacks.
QString sarakkeenTeksti(db::Recordset& rs, const QString& sarake);

// The keys of LOHKOT in the order of its name index. Errors: no, the
// current error set, no box.
bool lueLohkojenAvaimet(const QString& dbPolku, std::vector<std::int32_t>& avaimet);

struct tTilarivi {
  QString nimi;
  QString suunnitteluvuosi;
  QString tiltu;
  std::int16_t viljelyvyohyke = 0;
  std::int16_t laidunvyohyke = 0;
};
// The farm row, or none when the plan has no farm row yet. Errors: no, the
// current error set, no box.
bool lueTilarivi(const QString& dbPolku, std::optional<tTilarivi>& tila);

}  // namespace ralvo
