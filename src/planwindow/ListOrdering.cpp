// SPDX-License-Identifier: MIT
#include "planwindow/ListOrdering.h"

#include "plandb/basTIEDOSTOT.h"
#include "planwindow/PlanReading.h"

namespace ralvo {
// Numbers the parcels of a plan for display and moves those numbers between the plan file and
// memory. Records are read into a vector, their number texts are changed there, and only records
// flagged as changed are written back, found again by key. The range check here takes a double, so
// a typed number can be tested before it is made an integer, and consecutive numbering relies on
// the same limits.
bool jarjestysnumeroSallittu(double arvo) {
  return arvo >= 1 && arvo <= 99;
}

QString jarjestysnumero(int arvo) {
  return arvo < 10 && arvo >= 0 ? QStringLiteral("0") + QString::number(arvo)
                                : QString::number(arvo);
}

QString tallennettavaNumero(const QString& numero) {
  // A longer text loses its end before the trim: "100" becomes "10", and "7 " becomes "7".
  return numero.left(2).trimmed();
}

QString jarjestamatonRivi(const tJarjestettavaLohko& l) {
  return l.Lohko.trimmed() + QStringLiteral(" (") + l.kasvuLohTunnus.trimmed() + u')';
}

QString jarjestettyRivi(const tJarjestettavaLohko& l) {
  return l.numero + QStringLiteral(". ") + jarjestamatonRivi(l);
}

std::optional<std::vector<QString>> juoksevatNumerot(int alku, int rivit) {
  std::vector<QString> numerot;
  for (int i = 1; i < rivit; ++i) {
    // One number out of range discards the whole series, so rows are not left half numbered. From
    // 97, three rows give 98 and 99, but four rows would need 100 and give nothing. With one row
    // or none the result is an empty list, which is not a refusal.
    if (!jarjestysnumeroSallittu(alku + i)) return std::nullopt;
    numerot.push_back(jarjestysnumero(alku + i));
  }
  return numerot;
}

bool lueJarjestettavat(const QString& dbPolku, std::vector<tJarjestettavaLohko>& lohkot) {
  // Cleared before the plan is opened, so a failed read does not leave the parcels of an earlier
  // one. Rows read before an error may remain, so use the vector only when the result is true.
  lohkot.clear();
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("LOHKOT"));
    for (; !rs.eof(); rs.moveNext()) {
      tJarjestettavaLohko l;
      l.avain = rs.field(QStringLiteral("keyLohko")).toInt32();
      l.Lohko = sarakkeenTeksti(rs, QStringLiteral("Lohko"));
      l.kasvuLohTunnus = sarakkeenTeksti(rs, QStringLiteral("kasvuLohTunnus"));
      l.perLohTunnus = sarakkeenTeksti(rs, QStringLiteral("perLohTunnus"));
      l.numero = sarakkeenTeksti(rs, QStringLiteral("sNumeroListassa"));
      lohkot.push_back(l);
    }
    return true;
  });
}

bool tallennaJarjestys(const QString& dbPolku, const std::vector<tJarjestettavaLohko>& lohkot) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("LOHKOT"));
    // The seek below looks up keyLohko values through this index, so it must be chosen before the
    // loop.
    rs.setIndex(QStringLiteral("LohkoInd"));
    for (const tJarjestettavaLohko& l : lohkot) {
      if (!l.muutettu) continue;
      rs.seek({l.avain});
      // A parcel no longer in the table is passed over, and the other numbers are still stored.
      if (rs.noMatch()) continue;
      rs.edit();
      rs.field(QStringLiteral("sNumeroListassa")) = db::Value(tallennettavaNumero(l.numero));
      rs.update();
    }
    return true;
  });
}

}  // namespace ralvo
