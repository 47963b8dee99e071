// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kartta.h"

#include <algorithm>
#include <map>

#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"

namespace ralvo {
namespace {
const QString kKartanAvaimet = QStringLiteral("KARTANAVAIMET");

std::map<QString, std::vector<KartanPudotus>>& odottavat() {
  static std::map<QString, std::vector<KartanPudotus>> s;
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
  // Every caller stores the whole list it holds for newest, the drops that
  // wait applied; one that stores inside a larger operation of the plan puts
  // back what its rollback loses.
  if (ok) odottavat().erase(dbPolku);
  return ok;
}

bool KartanPudotus::pudottaa(const clsKartanAvaimet& liitos) const {
  if (liitos.sKartanPolkunimi != kartta) return false;
  return kaikki || avaimet.contains(liitos.sFKeyPolygon.trimmed(), Qt::CaseInsensitive);
}

void OdotaKartanPudotusta(const QString& dbPolku, const KartanPudotus& pudotus) {
  odottavat()[dbPolku].push_back(pudotus);
}

bool OdottavatkoKartanAvaimet(const QString& dbPolku) {
  return odottavat().count(dbPolku) > 0;
}

QStringList KartanAvaimiaOdottavat() {
  QStringList polut;
  for (const auto& [polku, pudotukset] : odottavat()) polut << polku;
  return polut;
}

std::vector<KartanPudotus> OtaOdottavatPudotukset(const QString& dbPolku) {
  const auto i = odottavat().find(dbPolku);
  if (i == odottavat().end()) return {};
  std::vector<KartanPudotus> p = std::move(i->second);
  odottavat().erase(i);
  return p;
}

void PalautaOdottavatPudotukset(const QString& dbPolku, const std::vector<KartanPudotus>& p) {
  for (const KartanPudotus& pudotus : p) OdotaKartanPudotusta(dbPolku, pudotus);
}

bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita) {
  const auto i = odottavat().find(dbPolku);
  if (i == odottavat().end()) return LueKartanAvaimet(dbPolku, liitokset, ilmoita);
  colKartanAvaimet luetut;
  if (!LueKartanAvaimet(dbPolku, luetut, ilmoita)) return false;
  std::erase_if(luetut, [&](const clsKartanAvaimet& l) {
    return std::any_of(i->second.begin(), i->second.end(),
                       [&](const KartanPudotus& p) { return p.pudottaa(l); });
  });
  liitokset.insert(liitokset.end(), luetut.begin(), luetut.end());
  return true;
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  // A store that fails leaves the drops waiting: only a whole store ends them.
  return !OdottavatkoKartanAvaimet(dbPolku) || TallennaKartanAvaimet(dbPolku, liitokset);
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku) {
  if (!OdottavatkoKartanAvaimet(dbPolku)) return true;
  colKartanAvaimet liitokset;
  return LueSuunnitelmanKartanAvaimet(dbPolku, liitokset) &&
         TallennaKartanAvaimet(dbPolku, liitokset);
}

}  // namespace ralvo
