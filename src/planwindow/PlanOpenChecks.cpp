// SPDX-License-Identifier: MIT
#include "planwindow/PlanOpenChecks.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <map>

#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/PlanFileIdentity.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

void ilmoitaVioittunut(const QString& polku) {
  const QString painike = QStringLiteral(
      "aloitusikkunan painikkeella \"Palauta varmuuskopio, korjaa listan "
      "suunnitelmaa\"");
  // The repair takes its plan from the list: one outside it is added first.
  const QString korjaa = SuunnitelmaListassa(polku)
                             ? QStringLiteral("Korjaa se ") + painike
                             : QStringLiteral(
                                   "Se ei ole aloitusikkunan suunnitelmalistassa: lisää se ensin "
                                   "listaan ") +
                                   painike +
                                   QStringLiteral(
                                       " valinnalla \"Lisää listaan olemassa oleva suunnitelma\". "
                                       "Korjaa se sitten samalla painikkeella");
  ui::warning(QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(polku).fileName() +
              QStringLiteral(" on vioittunut. ") + korjaa +
              QStringLiteral(" valinnalla \"Korjaa suunnitelman tietokanta\" tai palauta "
                             "suunnitelma varmuuskopiosta."));
}

bool tarkistetaanAvattaessa = true;

// The plans this process found sound at an open, by path, as the file was
// when the open began.
std::map<QString, PlanFileIdentity>& ehjatSuunnitelmat() {
  static std::map<QString, PlanFileIdentity> ehjat;
  return ehjat;
}

}  // namespace

bool IlmoitaJosVioittunut(const QString& polku) {
  bool vioittunut = false;
  try {
    vioittunut = !db::repairDatabase(polku).isEmpty();
  } catch (const Error& e) {
    vioittunut = e.number() == db::kCorrupt;
  }
  if (vioittunut) ilmoitaVioittunut(polku);
  return vioittunut;
}

bool AvausHyvaksyy(const QString& polku) {
  const std::optional<QStringList> viat = db::integrityProblemsApart(polku);
  if (!viat || !viat->isEmpty()) return false;
  // The tables whose read fails the open, read as it reads them.
  const ui::ShowBoxesOnlyIf eiLaatikoita([] { return false; });
  std::vector<tLannoite> lannoitteet;
  std::vector<tLantalaji> lantalajit;
  const bool luettu = LueLannoitteet(polku, lannoitteet) && readManureTypes(polku, lantalajit);
  clearCurrentError();
  return luettu;
}

AvauksenTarkistus::AvauksenTarkistus(const QString& polku, const PlanFileIdentity& luettu)
    : polku_(QFileInfo(polku).absoluteFilePath()),
      luettu_(std::make_unique<PlanFileIdentity>(luettu)) {
  auto& ehjat = ehjatSuunnitelmat();
  if (const auto it = ehjat.find(polku_); it != ehjat.end()) {
    if (luettu.known() && it->second == luettu) {
      tuomio_ = false;
      return;
    }
    ehjat.erase(it);
  }
  // Where no thread can start, the check runs on this thread when its
  // verdict is asked.
  tulos_ =
      std::async(std::launch::async | std::launch::deferred, db::integrityProblemsApart, polku_);
}

AvauksenTarkistus::~AvauksenTarkistus() {
  // A check never started is not run for a verdict no one asks.
  if (tulos_.valid() && tulos_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
    tulos_.wait();
}

bool AvauksenTarkistus::vioittunut() {
  if (tuomio_) return *tuomio_;
  const std::optional<QStringList> viat = tulos_.get();
  tuomio_ = viat && !viat->isEmpty();
  if (viat && viat->isEmpty() && luettu_->known())
    ehjatSuunnitelmat().insert_or_assign(polku_, *luettu_);
  return *tuomio_;
}

void AvauksenTarkistus::ilmoita() const {
  ilmoitaVioittunut(polku_);
}

namespace testing {
void setOpenCheck(bool paalla) {
  tarkistetaanAvattaessa = paalla;
}
bool openCheck() {
  return tarkistetaanAvattaessa;
}
void forgetSoundPlans() {
  ehjatSuunnitelmat().clear();
}
}  // namespace testing

}  // namespace ralvo
