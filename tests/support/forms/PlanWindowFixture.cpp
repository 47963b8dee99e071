// SPDX-License-Identifier: MIT
#include "support/forms/PlanWindowFixture.h"

#include <QFile>
#include <QListWidget>

#include "frame/forms/Ohjelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/TempPlan.h"

namespace ralvo::test {

// Starts the main window on a temporary program folder with a writable copy of the template plan,
// and takes it all down in reverse. SetUp leaves the plan closed, so a test can first fill the
// file at `polku`, then open it through the main window's hook and read the window through
// `ikkuna` and `rivit`. Constructor and destructor are defined here because the unique_ptr needs
// the complete Ohjelma, which the header only declares.
PlanWindowFixture::PlanWindowFixture() = default;
PlanWindowFixture::~PlanWindowFixture() = default;

void PlanWindowFixture::SetUp() {
  frmLannoitus::kytkennat() = {};
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  polku = folder.file(QStringLiteral("Koe Tila.s90"));
  ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
  // The copy takes over the template's permissions, so a read-only template would give a plan that
  // cannot be written.
  QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
  ohjelma = std::make_unique<Ohjelma>();
  ohjelma->avausikkunanKestoMs = 0;
  ohjelma->kytkennat.avaaSuunnitelma = [](const QString& p) {
    return frmLannoitus::VanhaLannoituslomake(p);
  };
  ohjelma->paivitaKomennot();
  ASSERT_TRUE(ohjelma->kaynnista());
  ohjelma->show();
}

void PlanWindowFixture::TearDown() {
  // Null when no plan is open. The idle connections are closed last, after the windows, but still
  // before the `folder` member removes the files.
  if (frmLannoitus* w = frmLannoitus::nykyinen()) w->parentWidget()->close();
  ohjelma.reset();
  frmLannoitus::kytkennat() = {};
  db::closeIdleConnections();
}

frmLannoitus* PlanWindowFixture::ikkuna() const {
  return frmLannoitus::nykyinen();
}

QStringList PlanWindowFixture::rivit() const {
  QStringList r;
  // Needs an open plan, since the window is used without a null check.
  for (int i = 0; i < ikkuna()->lista()->count(); ++i) r << ikkuna()->lista()->item(i)->text();
  return r;
}

void PlanWindowFixture::kirjoitaKotipelto(int edVuodenK) const {
  // The statements run in order, and the first that fails ends the run and fails the test.
  rawSql(polku,
         QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
                        "tauluTamaVuosi, fKeyTamaVuosi, edVuodenK, sNumeroListassa) VALUES "
                        "(1, 'Kotipelto', '12', 'P1', 2.5, 'UUSI ', 0, %1, '');"
                        "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, p, k) VALUES "
                        "(1, 1, -1, 'Hyvä', 'Tyydyttävä');"
                        "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
                        "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, "
                        "sSuunnittelutapa, iVahennettyLannoitus, iLaajaperainenNurmituotanto) "
                        "VALUES ('Koetila', '2026', 0, 'Tarkennettu', 2, 2);")
             .arg(edVuodenK));
}

QString kysy(const QString& polku, const QString& sql) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(sql);
  // The marker tells a query without rows from a first field that is empty.
  return rs.eof() ? QStringLiteral("<none>") : rs.field(0).toText();
}

}  // namespace ralvo::test
