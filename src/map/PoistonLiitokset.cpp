// SPDX-License-Identifier: MIT
#include "map/PoistonLiitokset.h"

#include <QFileInfo>

#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/Error.h"
#include "platform/db/PlanLock.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Finds the links that plans have to maps a deletion takes, and drops them once the map files are
// gone. A Karttaehto decides which maps are meant, and both functions apply the same kind of test
// to a link's path. The lists gathered first say which plans to visit; the drop then works from
// each plan's current links and checks the disk, so it has to run after the deletion. The open
// window's plan is served from its list in memory in both steps, other plans from their files.
Karttaehto TilanKartat(const QString& tilakansio) {
  // The folder is made absolute once, here. Only maps directly in it match: for /a/tila,
  // /a/tila/k.dbf does and /a/tila/x/k.dbf does not.
  return [kansio = QFileInfo(tilakansio).absoluteFilePath()](const QString& kartta) {
    return QFileInfo(kartta).absolutePath() == kansio;
  };
}

Karttaehto VainKartta(const QString& kartta) {
  return [kartta](const QString& k) { return k == kartta; };
}

std::vector<TilanLiitokset> PoistettavienKarttojenLiitokset(
    const Karttaehto& kartat, const KartanSuunnitelmat::Ikkuna& ikkuna, const QStringList& muut) {
  QStringList polut;
  if (!ikkuna.suunnitelma.isEmpty()) polut << ikkuna.suunnitelma;
  for (const QString& p : muut)
    if (!polut.contains(p)) polut << p;
  std::vector<tSuunnitelmarivi> rivit;
  LueSuunnitelmarekisteri(rivit, false);
  // The register was read quietly, so an error left by it must not show up later as someone
  // else's.
  clearCurrentError();
  for (const tSuunnitelmarivi& r : rivit)
    if (!polut.contains(r.polku.trimmed())) polut << r.polku.trimmed();
  std::vector<TilanLiitokset> tulos;
  for (const QString& polku : polut) {
    // Without a list from the window, even its own plan is read from the file.
    const bool oma = polku == ikkuna.suunnitelma && ikkuna.liitokset;
    colKartanAvaimet luetut;
    if (!oma &&
        (!QFileInfo(polku).isFile() || !LueSuunnitelmanKartanAvaimet(polku, luetut, false))) {
      clearCurrentError();
      continue;
    }
    const colKartanAvaimet& liitokset = oma ? *ikkuna.liitokset : luetut;
    TilanLiitokset t{polku, {}, {}};
    for (const clsKartanAvaimet& l : liitokset)
      if (kartat(l.sKartanPolkunimi)) {
        // The key and the name are added together, so the same index in both lists means the same
        // link.
        t.lohkot << l.lFKeyLohko;
        t.nimet << (oma ? ikkuna.lohkonNimi(l.lFKeyLohko)
                        : LohkonNimiSuunnitelmasta(polku, l.lFKeyLohko));
      }
    if (!t.lohkot.isEmpty()) tulos.push_back(std::move(t));
  }
  return tulos;
}

bool PuraPoistettujenKarttojenLiitokset(const std::vector<TilanLiitokset>& liitokset,
                                        const Karttaehto& kartat,
                                        const KartanSuunnitelmat::Ikkuna& ikkuna) {
  bool ok = true;
  for (const TilanLiitokset& t : liitokset) {
    const bool oma = t.suunnitelma == ikkuna.suunnitelma && ikkuna.liitokset;
    db::PlanLock lukko;  // held from the check to the store
    // Another running copy's plan is not written: the drop of every link to
    // each map gone waits, told.
    if (!oma && !db::holdPlanLock(lukko, t.suunnitelma)) {
      colKartanAvaimet luetut;
      if (!LueSuunnitelmanKartanAvaimet(t.suunnitelma, luetut)) {
        ok = false;
        continue;
      }
      QStringList poissa;
      for (const clsKartanAvaimet& l : luetut)
        if (kartat(l.sKartanPolkunimi) && !QFileInfo(l.sKartanPolkunimi).isFile() &&
            !poissa.contains(l.sKartanPolkunimi))
          poissa << l.sKartanPolkunimi;
      // The wait is stored per map, not per link, so several links to one map make one entry. This
      // branch leaves the result true, as the drop is only put off.
      for (const QString& kartta : poissa) OdotaKartanPudotusta(t.suunnitelma, {kartta, {}, true});
      if (!poissa.isEmpty())
        ui::information(ToisenKopionSuunnitelma(
            t.suunnitelma, QStringLiteral("Poistettujen karttojen liitosten purku")));
      continue;
    }
    colKartanAvaimet luetut;
    // Read again under the lock, so that links changed since the gathering are not overwritten
    // with old ones.
    if (!oma && !LueSuunnitelmanKartanAvaimet(t.suunnitelma, luetut)) {
      ok = false;
      continue;
    }
    colKartanAvaimet uudet = oma ? *ikkuna.liitokset : luetut;
    // A map the trash did not take keeps its links.
    std::erase_if(uudet, [&](const clsKartanAvaimet& l) {
      return kartat(l.sKartanPolkunimi) && !QFileInfo(l.sKartanPolkunimi).isFile();
    });
    if (!TallennaKartanAvaimet(t.suunnitelma, uudet, &uudet)) {
      ok = false;
      continue;
    }
    // The window's list changes only after the store succeeded, so a failed store leaves it as it
    // was.
    if (oma) *ikkuna.liitokset = std::move(uudet);
  }
  return ok;
}

}  // namespace ralvo
