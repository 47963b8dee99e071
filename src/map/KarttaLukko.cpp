// SPDX-License-Identifier: MIT
#include "map/KarttaLukko.h"

#include <QDir>

#include "map/basKartta.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"
#include "platform/db/PlanLock.h"
#include "platform/ui/Messages.h"

namespace ralvo {

bool KarttaToisenKopionKaytossa() {
  // Taken as the plan's lock is; never released, so never destroyed after
  // the table of holds it uses: the kernel drops it as the program ends.
  static db::PlanLock* const lukko = new db::PlanLock;
  const QString juuri = HaeKarttojenJuurikansio();
  if (juuri.isEmpty()) return false;
  try {
    lukko->acquireAt(QDir(juuri).filePath(QStringLiteral("kartat.lock")),
                     QStringLiteral("Karttojen lukitustiedoston paikalla '%1' on %2 eikä "
                                    "tiedosto. Siirrä se pois, niin karttoja voi käyttää."));
    return false;
  } catch (const Error& e) {
    if (e.number() == db::kPlanLocked) return true;
    throw;
  }
}

bool OtaKartatKayttoon() {
  try {
    if (!KarttaToisenKopionKaytossa()) return true;
    ui::information(
        QStringLiteral("Ohjelmasta on käynnissä useampi kopio. Karttaa voidaan käyttää vain jos "
                       "ohjelmasta on käynnissä yksi kopio."));
  } catch (const Error& e) {
    ui::warning(e.description());
  }
  return false;
}

}  // namespace ralvo
