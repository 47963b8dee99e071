// SPDX-License-Identifier: MIT
#include "planwindow/PlanOpenChecks.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  if (!vioittunut) return false;
  ui::warning(QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(polku).fileName() +
              QStringLiteral(" on vioittunut. Korjaa se aloitusikkunan painikkeella \"Palauta "
                             "varmuuskopio, korjaa listan suunnitelmaa\" valinnalla \"Korjaa "
                             "suunnitelman tietokanta\" tai palauta suunnitelma "
                             "varmuuskopiosta."));
  return true;
}

}  // namespace ralvo
