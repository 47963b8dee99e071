// SPDX-License-Identifier: MIT
// The bookkeeping tab: the parcel's lime plan and the realized liming.
#include <QDate>
#include <QLabel>
#include <QListWidget>

#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"
#include "records/forms/tabKirjanpito.h"
#include "records/tabKirjanpito.h"
#include "rules/basKALKKI.h"

namespace ralvo {

// Key 0 means that no parcel is open. It is tested first, so the list check, which may speak to
// the user, runs only for an open parcel.
bool tabKirjanpito::kalkituksenEsiehdot() {
  return gLohko.keyLohko != 0 && ikkuna_.TarkistaYksiLohkoValittuna(ikkuna_.lista());
}

void tabKirjanpito::cmdKalkitus_Click() {
  // A command that is not registered comes back from value() as an empty function, which tests
  // false, so the click then does nothing.
  if (const auto k = suunnitelmaikkunanKytkennat().komennot.value(QStringLiteral("cmdKalkitus")))
    k(ikkuna_);
}

void tabKirjanpito::cmdKalkkiPoista_Click() {
  if (!kalkituksenEsiehdot()) return;
  if (gLohko.fKeyKalSu == 0) {
    ui::warning(QStringLiteral("Lohkolla ei ole kalkitussuunnitelmaa. Ei voida poistaa."));
    return;
  }
  if (!ui::askYes(QStringLiteral("Haluatko todella poistaa kalkitussuunnitelman?"))) return;
  PlanWindowState& s = gSuunnitelmaikkuna;
  // Memory follows the file: the key, the label and the area entry are cleared only after
  // PoistaKalkitus succeeds. On false they all stay as they were, still describing the existing
  // plan.
  if (!PoistaKalkitus(s.pubDBPolku, gLohko)) return;
  gLohko.fKeyKalSu = 0;
  if (auto* tehty = ikkuna_.findChild<QLabel*>(QStringLiteral("lblKalSuTehty")))
    tehty->setText(QString());
  s.colKalSuPAlat.poista(gLohko.keyLohko);
  ikkuna_.paivitaAlat();
}

void tabKirjanpito::cmdNaytaKalkki_Click() {
  if (gLohko.fKeyKalSu == 0) {
    ui::warning(QStringLiteral("Lohkolla ei ole kalkitussuunnitelmaa. Ei voida näyttää."));
    return;
  }
  NaytaKalkitus(gSuunnitelmaikkuna.pubDBPolku, QString::number(gLohko.keyLohko), false);
}

void tabKirjanpito::cmdKalSuToteutettu_Click() {
  // The result goes into the bound row, so a row is needed as well as a parcel.
  if (gLohko.keyLohko == 0 || !rivi().onRivi()) return;
  if (gLohko.fKeyKalSu == 0) {
    ui::warning(
        QStringLiteral("Lohkolla ei ole kalkitussuunnitelmaa. Kirjanpitotietoja ei voida hakea"));
    return;
  }
  // HaeKalkitus has to come first, as the lime type and amount are then taken from
  // gKalkitussuunnitelma. If it returns false, both liming fields keep their values.
  if (!HaeKalkitus(gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko)) return;
  aseta(
      QStringLiteral("txtKalkitus"),
      db::Value(toteutettuKalkitus(gKalkitussuunnitelma.txtKalkkilaji, gKalkitussuunnitelma.tHa)));
  // The year is the calendar year at the moment of the click, not one taken from the plan.
  aseta(QStringLiteral("txtKalkittuVuonna"),
        db::Value(QString::number(QDate::currentDate().year())));
}

}  // namespace ralvo
