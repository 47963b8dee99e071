// SPDX-License-Identifier: MIT
#pragma once
// A plan window over three parcels, two of them planned with one crop written
// in two cases, with the bookkeeping tab's care and harvest hooks set.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <initializer_list>

#include "app/BookkeepingHooks.h"
#include "app/CareHarvestHooks.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "frame/forms/Ohjelma.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/tabKirjanpito.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo::test {

// Writes the plan's rows straight into the file in SetUp but opens it first in avaa, so a test can
// still change the rows before the window reads them. avaa connects the hooks, opens the plan and
// selects the first parcel; the button helper needs this done, as it goes through the current
// bookkeeping tab. The other helpers read stored columns back from the file and fill in the
// dialog's controls. The command table, the Viljat form and its connections are static and outlive
// a test, so they are cleared here.
class HoitoJaSatoFixture : public PlanWindowFixture {
 protected:
  void SetUp() override {
    PlanWindowFixture::SetUp();
    ralvo::tabKirjanpito::komennot().clear();
    // Parcel 3 is the unplanned one: it has no VILJA row and its keys are 0. Parcel 2 already has
    // a care entry in kasvins2 and parcel 1 has none, so a test can tell a free column from a
    // taken one.
    rawSql(polku,
           "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, perLohTunnus, tauluTamaVuosi, "
           "fKeyTamaVuosi, fKeyVilja) VALUES "
           "(1, 'Kotipelto', 2, '111', 'VILJA', 1, 1), (2, 'Mäkipelto', 3, '222', 'VILJA', "
           "2, 2), (3, 'Suopelto', 1, '333', 'UUSI ', 0, 0);"
           "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
           "(1, 1, -1), (2, 1, -1), (3, 1, -1);"
           "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, KasviList, "
           "sKasvinsuojelu) VALUES (1, 1, 'UUSI ', 'Ohra', 2, 'Ruiskutus'), "
           "(2, 2, 'UUSI ', 'OHRA', 2, 'Ruiskutus');"
           "INSERT INTO KIRJANPITO (fKeyLohko, kasvins2, sato1KgYht) VALUES "
           "(1, NULL, '999'), (2, 'Multaus', '999'), (3, NULL, NULL);"
           "INSERT INTO TILA (nimi, suunnitteluvuosi) VALUES ('Koetila', '2026');");
  }
  void TearDown() override {
    ralvo::tabKirjanpito::komennot().clear();
    Viljat::pura();
    Viljat::kytkennat() = {};
    PlanWindowFixture::TearDown();
  }
  void avaa() {
    kytkeKirjanpito();
    kytkeHoitoJaSato();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    // A failed ASSERT leaves this helper but not the calling test, which then runs on.
    ASSERT_NE(tabKirjanpito::nykyinen(), nullptr);
    ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(0));
  }
  QPushButton* painike(const char* nimi) const {
    return qobject_cast<QPushButton*>(tabKirjanpito::nykyinen()->ohjain(QLatin1String(nimi)));
  }
  QString sarake(const char* s, int avain) const {
    // Reads the file and not the tab, so it shows what was really stored. The column name is
    // pasted into the SQL as it stands.
    return kysy(polku, QStringLiteral("SELECT %1 FROM KIRJANPITO WHERE fKeyLohko = %2")
                           .arg(QLatin1String(s))
                           .arg(avain));
  }
  // Selects the rows of the dialog's list with these keys.
  static void valitse(QWidget* d, std::initializer_list<int> avaimet) {
    auto* l = control<QListWidget>(d, QStringLiteral("lstLohkot"));
    // Adds to the selection; rows that were selected before stay selected.
    for (int i = 0; i < l->count(); ++i)
      for (int a : avaimet)
        if (l->item(i)->data(Qt::UserRole).toInt() == a) l->item(i)->setSelected(true);
  }
  static void merkinta(QWidget* d, const QString& kuvaus, const QString& pvm,
                       const QString& kerta) {
    control<QComboBox>(d, QStringLiteral("cmbKuvaus"))->setEditText(kuvaus);
    control<QLineEdit>(d, QStringLiteral("txtPvm"))->setText(pvm);
    control<QComboBox>(d, QStringLiteral("cmbKorjuukerta"))->setEditText(kerta);
  }
};

}  // namespace ralvo::test
