// SPDX-License-Identifier: MIT
#include "planwindow/PlanReading.h"

#include "plandb/basTIEDOSTOT.h"

namespace ralvo {

// Reads the parcel keys and the farm row through runPlanOperation with silent failure reports.
// Both readers empty their output before they open the plan, so a failed read leaves no values of
// an earlier one.
QString sarakkeenTeksti(db::Recordset& rs, const QString& sarake) {
  if (!rs.hasField(sarake)) return {};
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? QString() : v.toText();
}

namespace {
// Null becomes 0. Unlike sarakkeenTeksti this does not ask first whether the column exists.
std::int16_t luku(db::Recordset& rs, const QString& sarake) {
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? 0 : v.toInt16();
}
}  // namespace

bool lueLohkojenAvaimet(const QString& dbPolku, std::vector<std::int32_t>& avaimet) {
  avaimet.clear();
  return runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("LOHKOT"));
    rs.setIndex(QStringLiteral("indNimi"));
    // Only the keys: no parcel row is read whole.
    const std::vector<db::Value> arvot = rs.columnValues(QStringLiteral("keyLohko"));
    avaimet.reserve(arvot.size());
    for (const db::Value& v : arvot) avaimet.push_back(v.toInt32());
    return true;
  });
}

bool lueTilarivi(const QString& dbPolku, std::optional<tTilarivi>& tila) {
  tila.reset();
  return runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("TILA"));
    // A table without rows is a success with tila left empty; only the return value tells it from
    // a failure.
    if (!EnsimmainenRivi(rs)) return true;
    tTilarivi t;
    t.nimi = sarakkeenTeksti(rs, QStringLiteral("nimi"));
    t.suunnitteluvuosi = sarakkeenTeksti(rs, QStringLiteral("suunnitteluvuosi"));
    t.tiltu = sarakkeenTeksti(rs, QStringLiteral("fdtxtTiltu"));
    t.viljelyvyohyke = luku(rs, QStringLiteral("Viljelyvyohyke"));
    t.laidunvyohyke = luku(rs, QStringLiteral("laidunvyohyke"));
    // Assigned last, so a read that throws part way leaves tila empty.
    tila = t;
    return true;
  });
}

}  // namespace ralvo
