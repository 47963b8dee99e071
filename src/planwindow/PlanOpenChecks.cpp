// SPDX-License-Identifier: MIT
#include "planwindow/PlanOpenChecks.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "plandb/basTIEDOSTOT_suunnitelmat.h"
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

// SQLite's integrity check of the tables alone, a table the file lacks
// passed over: their pages, each row found in every index of its table, and
// each index holding no row its table lacks. The problems found.
QStringList taulujenViat(const QString& polku, const QStringList& taulut) {
  db::Database tietokanta(polku);
  QStringList viat;
  for (const QString& taulu : taulut) {
    if (!tietokanta.tableExists(taulu)) continue;
    QString nimi = taulu;
    nimi.replace(QLatin1Char('"'), QLatin1String("\"\""));
    db::Recordset rs =
        tietokanta.openQuery(QStringLiteral("PRAGMA integrity_check(\"%1\")").arg(nimi));
    for (; !rs.eof(); rs.moveNext())
      if (const QString rivi = rs.field(0).toText(); rivi != QLatin1String("ok")) viat << rivi;
  }
  return viat;
}

bool tarkistetaanListanTaulut = true;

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

bool IlmoitaJosVioittunut(const QString& polku, const QStringList& taulut) {
  bool vioittunut = false;
  try {
    vioittunut =
        !(taulut.isEmpty() ? db::repairDatabase(polku) : taulujenViat(polku, taulut)).isEmpty();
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

QStringList listanTaulut() {
  QStringList taulut{QStringLiteral("LOHKOT")};
  for (const ListTableColumns& t : cropPlanListColumns()) taulut << t.table;
  // Read by the parcel's key as a parcel is shown.
  taulut << QStringLiteral("NAYTTEET") << QStringLiteral("KIRJANPITO")
         << QStringLiteral("KARTANAVAIMET");
  taulut.removeDuplicates();
  return taulut;
}

namespace testing {
void setListCheck(bool paalla) {
  tarkistetaanListanTaulut = paalla;
}
bool listCheck() {
  return tarkistetaanListanTaulut;
}
}  // namespace testing

}  // namespace ralvo
