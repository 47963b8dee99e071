// SPDX-License-Identifier: MIT
#include "records/forms/KirjanpidonSiirrot.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QSignalBlocker>

#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/db/Value.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/WindowStands.h"
#include "records/Suunnitelmasta.h"
#include "records/forms/TabinKirjanpitorivi.h"
#include "records/forms/frmKirjaa.h"
#include "records/forms/tabKirjanpito.h"
#include "records/tabKirjanpito.h"

namespace ralvo {
namespace {

// The checks before a transfer; yes when the current parcel may go on.
bool siirronEsiehdot(tabKirjanpito& tab) {
  if (gLohko.keyLohko == 0) return false;
  return tab.ikkuna().TarkistaYksiLohkoValittuna(tab.ikkuna().lista());
}

// Takes the choice made by lannoitustasonValinta: 0 or 1 stores the matching level, -1 goes on to
// the two buttons, and other values change nothing.
void asetaLannoitustaso(tabKirjanpito& tab, int valinta) {
  if (valinta == 0 || valinta == 1) {
    tab.aseta(QStringLiteral("sSuunnittelutapa"),
              db::Value(lannoitustaso(valinta == 0, valinta == 1)));
    return;
  }
  if (valinta != -1) return;
  // Both options cleared; the stored level stays as it was.
  for (int i = 0; i < 2; ++i) {
    if (auto* o =
            qobject_cast<QRadioButton*>(tab.ohjain(QStringLiteral("optLannoitustaso_%1").arg(i)))) {
      // The clearing must not look like a user's choice: with signals blocked, handlers connected
      // to the button don't run.
      const QSignalBlocker esto(o);
      o->setChecked(false);
    }
  }
}

}  // namespace

// Button i chooses what is copied from this year's plan: 0 manure, fertilizers and balances, 1 the
// crop, 2 trace fertilizers. The plan is read first, and a failed read ends the routine before any
// field is written.
void cmdKirjanpLanSusta_Click(tabKirjanpito& tab, int i) {
  if (!siirronEsiehdot(tab)) return;
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::warning(QStringLiteral("Lohkoa ei ole suunniteltu."));
    return;
  }
  if (!LueLohkoJaSuunnitelma(kUusi, gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko)) return;
  tSuunnitelmanTiedot s;
  if (!ladatunSuunnitelmanTiedot(gLohko.tauluTamaVuosi, s)) return;
  TabinKirjanpitorivi rivi(tab);
  try {
    if (i == 0) {
      // Taken before the transfer, which may change the field, and handed to NollaaPTasaus last.
      const QString entinen = tab.kentta(QStringLiteral("siirtyvaYmpP"));
      // A no from either step ends the transfer there, so the balances and the level aren't filled
      // in after an entry that was broken off.
      if (!KirjaaLannatSuunnitelmasta(rivi, gLannat, gLohko.Pala)) return;
      if (!KirjaaLannoitteetSuunnitelmasta(rivi, s, gLohko.Pala)) return;
      KirjaaTaseetSuunnitelmasta(rivi, s);
      asetaLannoitustaso(tab, lannoitustasonValinta(s, gSuunnitelmaikkuna.msSuunnitelmanVersio));
      tab.NollaaPTasaus(entinen);
    } else if (i == 1) {
      KirjaaKasviSuunnitelmasta(rivi, s, s.siemenenKaytto == 1 ? &gSiemenSuunnitelma : nullptr);
      auto* tavallinen = qobject_cast<QCheckBox*>(tab.ohjain(QStringLiteral("chkTavallinen")));
      // Default tillage, the first item of each list, goes only to cereals and other crops, and
      // only with the box ticked.
      if (tavallinen && tavallinen->isChecked() && (s.ryhma == kVilja || s.ryhma == kMuut)) {
        tab.aseta(QStringLiteral("perusmuokkaus"), db::Value(perusmuokkaukset().value(0)));
        tab.aseta(QStringLiteral("kylvomuokkaus"), db::Value(kylvomuokkaukset().value(0)));
      }
    } else if (i == 2) {
      KirjaaHivenetSuunnitelmasta(rivi, s, QDate::currentDate().year());
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Virhe kenttiä täytettäessä. Ei voida hakea suunnitelmasta."), e);
  }
}

// With a plan, the fertilizing window gets the plan's limits; if reading it fails, the limits are
// zero and their texts empty. A parcel without a plan keeps the defaults of tKirjauksenRajat and
// may still be recorded after the notice.
void cmdTeeKirjanpito_Click(tabKirjanpito& tab) {
  if (!siirronEsiehdot(tab)) return;
  tKirjauksenRajat r;
  if (gLohko.fKeyTamaVuosi != 0) {
    tSuunnitelmanTiedot s;
    if (LueLohkoJaSuunnitelma(kUusi, gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko) &&
        ladatunSuunnitelmanTiedot(gLohko.tauluTamaVuosi, s)) {
      r = kirjauksenRajat(s);
    } else {
      r = tKirjauksenRajat{0, 0, 0, 0, QString(), QString(), QString()};
    }
  } else {
    // The window could be closed while the message is up, so whether it still stands is checked
    // before going on.
    const ui::WindowStands seisoo(&tab.ikkuna());
    ui::information(
        QStringLiteral("Koska lohkolla ei ole suunnitelmaa, sen tasetta ei voida laskea."));
    if (!seisoo) return;
  }
  bool perustuki = false;
  try {
    frmKirjaa::lomake().KirjaaLannoitteita(gLohko.Pala, perustuki, std::int16_t(r.tyyppi),
                                           std::int16_t(r.N), r.Nteksti, std::int16_t(r.P),
                                           r.Pteksti, std::int16_t(r.K), r.Kteksti);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lannoitus"), e);
  }
}

}  // namespace ralvo
