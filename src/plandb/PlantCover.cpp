// SPDX-License-Identifier: MIT
#include "plandb/PlantCover.h"

#include "plandb/basTIEDOSTOT.h"

namespace ralvo {

// Sums the areas in the database; EXISTS is true or false per parcel, so one with three marked
// rows still adds its Pala once. No such parcel gives 0, and a failed read drops the partial sum.
double LaskeKasvipeitteinenAla(const QString& dbPolku) {
  double ala = 0;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openQuery(QStringLiteral(
        "SELECT Pala FROM LOHKOT WHERE EXISTS (SELECT 1 FROM KIRJANPITO "
        "WHERE KIRJANPITO.fKeyLohko = LOHKOT.keyLohko AND KIRJANPITO.chkKasvipeite <> 0)"));
    for (; !rs.eof(); rs.moveNext()) {
      const db::Value v = rs.field(QStringLiteral("Pala")).value();
      if (!v.isNull()) ala += v.toDouble();
    }
    return true;
  });
  return ok ? ala : -1;
}

}  // namespace ralvo
