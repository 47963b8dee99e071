// SPDX-License-Identifier: MIT
#pragma once
// What the test plans built through the stores share: a failure that names
// the fixture, a manure entry of the usual slurry analysis, and a crop-plan
// row stored as the planning windows store it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "plandb/PlanRow.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/db/Database.h"

namespace ralvo::test {

inline void varmistaKaavio(bool ok, const char* kaavio, const char* mika) {
  if (!ok) throw std::runtime_error(std::string(kaavio) + ": " + mika);
}

inline clsLanta lantaKaavioon(const QString& nimi, std::int16_t maara, std::int16_t tapa,
                              std::int16_t kerta) {
  clsLanta l;
  l.lantanimi = nimi;
  l.maara = maara;
  l.levitystapa = tapa;
  l.milleLevityskerralle = kerta;
  l.keyLantalaji = 3;
  l.pitoisuusN = 3.6f;
  l.pitoisuusP = 0.5f;
  l.pitoisuusK = 3.0f;
  l.tilPaino = 1000;
  return l;
}

template <class R>
void tallennaKaavioon(const char* kaavio, const QString& polku, const QString& koodi,
                      std::int32_t avain, R& suunnitelma, std::span<const PlanColumn<R>> sarakkeet,
                      const clsColLanta& lannat = {}, const tSiemenSuunnitelma& siemen = {}) {
  PlanRecordOf<R> tietue(suunnitelma, sarakkeet);
  varmistaKaavio(saveCropPlan(kUusi, polku, koodi, avain, tietue, lannat, siemen), kaavio,
                 "saveCropPlan");
}

// The parcel's bookkeeping row given these fields' texts, as the transfer
// from the plan leaves it (next year's start reads its balances).
inline void kirjanpitoKaavioon(const QString& polku, std::int32_t avain,
                               const QHash<QString, QString>& kentat) {
  db::Database d(polku);
  db::Params arvot;
  QStringList asetukset;
  for (auto it = kentat.cbegin(); it != kentat.cend(); ++it) {
    asetukset << it.key() + QStringLiteral(" = ?");
    arvot.push_back(db::Value(it.value()));
  }
  arvot.push_back(db::Value(avain));
  d.execute(QStringLiteral("UPDATE KIRJANPITO SET %1 WHERE fKeyLohko = ?")
                .arg(asetukset.join(QStringLiteral(", "))),
            arvot);
}

}  // namespace ralvo::test
