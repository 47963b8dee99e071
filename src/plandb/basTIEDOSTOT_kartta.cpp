// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kartta.h"

#include <QSet>

#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"

namespace ralvo {
namespace {
const QString kKartanAvaimet = QStringLiteral("KARTANAVAIMET");

QSet<QString>& odottavat() {
  static QSet<QString> s;
  return s;
}
// A plan closed is done with: what could not be stored by then is lost.
const bool kOdottavatNollataan = PlanState::addPart([] { odottavat().clear(); });
}  // namespace

bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKartanAvaimet);
    colKartanAvaimet luetut;
    for (; !rs.eof(); rs.moveNext()) {
      clsKartanAvaimet liitos;
      liitos.lKeyKartanAvaimet = rs.field(QStringLiteral("keyKartanAvaimet")).toInt32();
      liitos.sKartanPolkunimi = rs.field(QStringLiteral("kartanPolkunimi")).toText();
      liitos.lFKeyLohko = rs.field(QStringLiteral("fKeyLohko")).toInt32();
      liitos.sFKeyPolygon = rs.field(QStringLiteral("fKeyPolygon")).toText();
      luetut.push_back(liitos);
    }
    // A failed read adds nothing rather than a part of the links.
    liitokset.insert(liitokset.end(), luetut.begin(), luetut.end());
    return true;
  });
}

bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKartanAvaimet);
    for (; !rs.eof(); rs.moveNext()) rs.deleteRow();
    for (const clsKartanAvaimet& liitos : liitokset) {
      rs.addNew();
      rs.field(QStringLiteral("kartanPolkunimi")) = liitos.sKartanPolkunimi;
      rs.field(QStringLiteral("fKeyLohko")) = liitos.lFKeyLohko;
      rs.field(QStringLiteral("fKeyPolygon")) = liitos.sFKeyPolygon;
      rs.update();
    }
    return true;
  });
}

void MerkitseKartanAvaimetOdottaviksi(const QString& dbPolku) {
  odottavat().insert(dbPolku);
}

bool OdottavatkoKartanAvaimet(const QString& dbPolku) {
  return odottavat().contains(dbPolku);
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  if (!odottavat().contains(dbPolku)) return true;
  if (!TallennaKartanAvaimet(dbPolku, liitokset)) return false;
  odottavat().remove(dbPolku);
  return true;
}

}  // namespace ralvo
