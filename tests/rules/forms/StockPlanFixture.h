// SPDX-License-Identifier: MIT
#pragma once
// The plan window open on a plan whose parcels 1 (2.5 ha) and 2 (4 ha) are
// cereal plans with fertilizer 1 at 300 and 200 kg/ha; parcel 3 is not
// planned. The stock hooks are wired as in the program.

#include <QListWidget>
#include <QMenu>

#include "app/StockHooks.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/TempPlan.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo::test {

struct StockPlan : PlanWindowFixture {
  void SetUp() override {
    PlanWindowFixture::SetUp();
    kytke();
    rawSql(polku,
           QStringLiteral(
               "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
               "tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja, fKeyKalSu, sNumeroListassa) VALUES "
               "(1, 'Kotipelto', '12', 'P1', 2.5, 'VILJA', 1, 1, 0, ''),"
               "(2, 'Alapelto', '7', 'P2', 4, 'VILJA', 2, 2, 0, ''),"
               "(3, 'Mäkipelto', '3', 'P3', 0.75, 'UUSI ', 0, 0, 0, '');"
               "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), "
               "(2, 1, -1), (3, 1, -1);"
               "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, KasviList, "
               "lanInd, lanKg) VALUES (1, 1, 'UUSI ', 'Ohra', 2, 1, 300), "
               "(2, 2, 'UUSI ', 'Ohra', 2, 1, 200);"
               "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (3), (1), (2);"
               "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, iVahennettyLannoitus, "
               "iLaajaperainenNurmituotanto) VALUES ('Koetila', '2026', 1, 2, 2);"));
    ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  }

  // The hooks set before the plan opens, so that its commands show them.
  virtual void kytke() { kytkeVarastot(); }

  void komento(const char* nimi) const {
    frmLannoitus::kytkennat().komennot.value(QLatin1String(nimi))(*ikkuna());
  }
  // The stock lines after the menu's separator.
  QStringList valikonRivit() const {
    QStringList r;
    bool jalkeen = false;
    for (QAction* a : ikkuna()->findChild<QMenu*>(QStringLiteral("mnuVarasto"))->actions()) {
      if (jalkeen) r << a->text();
      if (a->objectName() == QLatin1String("mnuVarastolista_0")) jalkeen = true;
    }
    return r;
  }
  QString kysy(const QString& sql) const { return test::kysy(polku, sql); }
  static QStringList listanRivit(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
  }
};

}  // namespace ralvo::test
