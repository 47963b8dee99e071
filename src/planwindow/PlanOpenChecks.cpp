// SPDX-License-Identifier: MIT
#include "planwindow/PlanOpenChecks.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <map>

#include "planwindow/PlanFileIdentity.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Whether the path can be written; when not, the current error 70 names it
// (`mika`: "Kansioon" or "Tiedostoon", `miksi` what it is) and what to do.
// access() rather than the mode bits: a read-only disk refuses root too.
bool kirjoitettava(const QString& polku, const char* mika, const char* miksi) {
  if (::access(QFile::encodeName(polku).constData(), W_OK) == 0) return true;
  setCurrentError(70, QStringLiteral("%1 '%2' ei voi kirjoittaa: %3. Kopioi suunnitelma "
                                     "kansioon, johon voit kirjoittaa, ja avaa se sieltä")
                          .arg(QString::fromUtf8(mika), QDir::toNativeSeparators(polku),
                               QString::fromUtf8(miksi)));
  return false;
}

void ilmoitaVioittunut(const QString& polku) {
  ui::warning(QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(polku).fileName() +
              QStringLiteral(" on vioittunut. Korjaa se aloitusikkunan painikkeella \"Palauta "
                             "varmuuskopio, korjaa listan suunnitelmaa\" valinnalla \"Korjaa "
                             "suunnitelman tietokanta\" tai palauta suunnitelma "
                             "varmuuskopiosta."));
}

bool tarkistetaanAvattaessa = true;

// The plans this process found sound at an open, by path, as the file was
// when the open began.
std::map<QString, PlanFileIdentity>& ehjatSuunnitelmat() {
  static std::map<QString, PlanFileIdentity> ehjat;
  return ehjat;
}

}  // namespace

bool KansioonVoiKirjoittaa(const QString& polku) {
  const QFileInfo fi(polku);
  return !fi.isFile() ||
         kirjoitettava(fi.absolutePath(), "Kansioon", "kansio on kirjoitussuojattu");
}

bool SuunnitelmaanVoiKirjoittaa(const QString& polku) {
  const QFileInfo fi(polku);
  return KansioonVoiKirjoittaa(polku) &&
         (!fi.isFile() ||
          kirjoitettava(fi.absoluteFilePath(), "Tiedostoon", "tiedosto on kirjoitussuojattu"));
}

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
  if (!SuunnitelmaanVoiKirjoittaa(polku)) return false;
  const std::optional<QStringList> viat = db::integrityProblemsApart(polku);
  return viat && viat->isEmpty();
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
