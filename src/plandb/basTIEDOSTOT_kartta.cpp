// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kartta.h"

#include <map>

#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"

namespace ralvo {
namespace {
const QString kKartanAvaimet = QStringLiteral("KARTANAVAIMET");

std::map<QString, colKartanAvaimet>& odottavat() {
  static std::map<QString, colKartanAvaimet> s;
  return s;
}
// Waiting lists outlive every window: only the program's end drops them.
const bool kOdottavatNollataan = ProgramState::addPart([] { odottavat().clear(); });
}  // namespace

bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset, bool ilmoita) {
  const FailureReport raportti = ilmoita ? FailureReport::diskError() : FailureReport::silent();
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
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
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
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
  // Every caller stores the whole list it holds for newest; one that stores
  // inside a larger operation of the plan puts back what its rollback loses.
  if (ok) odottavat().erase(dbPolku);
  return ok;
}

void OdotaKartanAvaimia(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  odottavat()[dbPolku] = liitokset;
}

bool OdottavatkoKartanAvaimet(const QString& dbPolku) {
  return odottavat().count(dbPolku) > 0;
}

QStringList KartanAvaimiaOdottavat() {
  QStringList polut;
  for (const auto& [polku, liitokset] : odottavat()) polut << polku;
  return polut;
}

bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita) {
  const auto i = odottavat().find(dbPolku);
  if (i == odottavat().end()) return LueKartanAvaimet(dbPolku, liitokset, ilmoita);
  liitokset.insert(liitokset.end(), i->second.begin(), i->second.end());
  return true;
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  if (!OdottavatkoKartanAvaimet(dbPolku)) return true;
  const colKartanAvaimet lista = liitokset;
  if (TallennaKartanAvaimet(dbPolku, lista)) return true;
  OdotaKartanAvaimia(dbPolku, lista);
  return false;
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku) {
  const auto i = odottavat().find(dbPolku);
  return i == odottavat().end() ||
         TallennaOdottavatKartanAvaimet(dbPolku, colKartanAvaimet(i->second));
}

}  // namespace ralvo
