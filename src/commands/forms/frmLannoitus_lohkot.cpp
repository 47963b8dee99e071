// SPDX-License-Identifier: MIT
// The plan window: the parcel commands beside the list that delete, split
// and merge parcels, and the balance and rotation of the chosen ones.
#include <QLabel>
#include <QListWidget>
#include <vector>

#include "commands/PlanCommands.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/basSUUNNITELMA.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {
namespace {

// Fetched at each use, so a hook connected later is seen without further steps.
const tKomentojenIkkunat& ikkunat() {
  return frmLannoitus::kytkennat().ikkunat;
}

// A question with No the default.
bool kysy(QWidget* omistaja, const QString& teksti) {
  return ui::askYes(teksti, ui::Ask().defaultNo().parent(omistaja));
}

bool onSuunnitelma(std::int32_t avain, bool varoita) {
  // The commands pass varoita as true and return without a message of their own, leaving it to
  // this check to tell the user.
  return OnkoLohkollaSuunnitelma(gSuunnitelmaikkuna.pubDBPolku, avain, -1, varoita);
}

int rivinAvain(const QListWidgetItem* rivi) {
  // Each row carries its parcel's key in UserRole. The visible text is not used for finding a
  // parcel.
  return rivi->data(Qt::UserRole).toInt();
}

}  // namespace

void frmLannoitus::PaivitaPeruslohkolista() {
  if (ikkunat().paivitaPeruslohkolista) ikkunat().paivitaPeruslohkolista();
}

bool frmLannoitus::LisaaUusiLohko() {
  std::int32_t avain = 0;
  // The new key comes back through avain and the row's texts from gLohko. If storing fails, the
  // list is left as it was.
  if (!lisaaUusiLohkoTiedostoon(gSuunnitelmaikkuna.pubDBPolku, avain)) return false;
  LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                     avain, -1, 0);
  PaivitaPeruslohkolista();
  return true;
}

void frmLannoitus::cmdPoista_Click() {
  // The key is copied before the question, so the parcel deleted is the one that was current when
  // the command began.
  const std::int32_t avain = gLohko.keyLohko;
  if (avain == 0 || onSuunnitelma(avain, true)) return;
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  // The question's text is fixed; the box's title names the parcel it removes.
  const ui::WindowStands pysyy(this);
  if (!ui::askYes(QStringLiteral("Haluatko poistaa lohkon listasta ?"),
                  ui::Ask().defaultNo().parent(this).title(gLohko.Lohko.trimmed())) ||
      !pysyy)
    return;
  ui::setHourglass();
  // Unsaved bookkeeping is written before the parcel's rows change. A failure is reported, but the
  // deletion still goes ahead.
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  if (poistaLohkoLiitoksineen(gSuunnitelmaikkuna.pubDBPolku, avain, mcolKarttojenLiitokset)) {
    PoistaVapaatListasta(avain);
    PaivitaPeruslohkolista();
    // If taking the row out left no current one, the first is chosen; otherwise the current row is
    // clicked again so that gLohko matches it. An empty list has nothing to choose.
    if (lstVapaat->count() > 0) {
      if (lstVapaat->currentRow() < 0)
        ValitseLohkoIndeksilla(0);
      else
        KlikkaaVapaatListaa();
    }
  }
  ui::restorePointer();
}

void frmLannoitus::cmdJaa_Click() {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  const std::int32_t avain = gLohko.keyLohko;
  if (avain == 0 || onSuunnitelma(avain, true)) return;
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  ui::setHourglass();
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  tJaonTulos jako;
  const ui::WindowStands pysyy(this);
  // jako is used only after an accepted dialog. On a cancel just the base parcel list is
  // refreshed.
  if (!ikkunat().jaaLohko(polku, avain, gLohko.Pala, jako) || !pysyy) {
    if (pysyy) PaivitaPeruslohkolista();
    ui::restorePointer();
    return;
  }
  const QString numero = gLohko.sNumeroListassa;
  bool liitosPurettu = false;
  std::int32_t uusi = 0;
  // The first part keeps the parcel's old key and the second gets a new one, returned in uusi.
  // liitosPurettu tells whether a map link was undone, and then the user is asked to draw the
  // parts.
  if (!tallennaJako(polku, avain, jako, mcolKarttojenLiitokset, liitosPurettu, uusi)) {
    ui::warning(QStringLiteral(
        "Tiedoston käsittelyssä on tapahtunut virhe. Lohkotiedot eivät ole ajan tasalla."));
    // Nothing was stored: the parcel is read back as it stands.
    if (pysyy) KlikkaaVapaatListaa();
    ui::restorePointer();
    return;
  }
  if (liitosPurettu)
    ui::information(
        QStringLiteral("Piirrä uudet osalohkot kartalle ja suorita niiden liittäminen."));
  // Checked after the message box, which also lets the window be closed. The split is already
  // stored by then, so just the list update is skipped.
  if (!pysyy) {
    ui::restorePointer();
    return;
  }
  // The old row goes first because part 1 is added under the same key, and two rows with one key
  // would confuse the searches.
  PoistaVapaatListasta(avain);
  LisaaVapaatListaan(numero, jako.pubNimi1, jako.pubKasLohko1, jako.pubOsa1Ha, avain, 0, 0);
  LisaaVapaatListaan(numero, jako.pubNimi2, jako.pubKasLohko2, jako.pubOsa2Ha, uusi, -1, 0);
  ValitseListanLohko(uusi);
  if (!pysyy) {
    ui::restorePointer();
    return;
  }
  // The row is searched for by key, since its position is not known after the additions.
  const int ensimmainen = EtsiItemData(lstVapaat, avain);
  if (ensimmainen >= 0) {
    // The guard lasts for this block, so that marking part 1 as selected beside part 2 does not
    // set off an update of the tabs.
    const EiTabPaivitysta vaiti;
    lstVapaat->item(ensimmainen)->setSelected(true);
  }
  PaivitaPeruslohkolista();
  ui::restorePointer();
}

void frmLannoitus::cmdYhdista_Click() {
  // Exactly two rows must be chosen: YhdistaValitutLohkot collects two keys and does not count
  // them itself.
  const int valittuja = FRMMontakoValittuna(lstVapaat);
  if (valittuja < 2) {
    ui::information(
        QStringLiteral("Valitse listasta Ctrl-näppäin alhaalla kaksi yhdistettävää lohkoa."));
    return;
  }
  if (valittuja > 2) {
    ui::information(
        QStringLiteral("Voit yhdistää kerrallaan vain 2 lohkoa. Useampia lohkoja yhdistettäessä "
                       "yhdistä ensin kaksi lohkoa ja sitten kolmas tähän yhdistettyyn lohkoon "
                       "jne."));
    return;
  }
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  const ui::WindowStands pysyy(this);
  YhdistaValitutLohkot();
  // The base parcel list is refreshed whether or not the merge was carried out.
  if (pysyy) PaivitaPeruslohkolista();
}

void frmLannoitus::YhdistaValitutLohkot() {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  std::int32_t avaimet[2] = {0, 0};
  int n = 0;
  for (int i = 0; i < lstVapaat->count() && n < 2; ++i)
    if (lstVapaat->item(i)->isSelected()) avaimet[n++] = rivinAvain(lstVapaat->item(i));
  // The second parcel is not checked if the first already has a plan, so at most one warning
  // appears.
  if (onSuunnitelma(avaimet[0], true) || onSuunnitelma(avaimet[1], true)) return;
  std::int32_t jaava = 0, poistettava = 0;
  const ui::WindowStands pysyy(this);
  // The dialog decides which key remains and which is removed; the order of selection does not.
  if (!ikkunat().yhdistaLohkot(polku, avaimet[0], avaimet[1], jaava, poistettava) || !pysyy) return;
  ui::setHourglass();
  bool liitosPurettu = false;
  if (!tallennaYhdistys(polku, poistettava, jaava, mcolKarttojenLiitokset, liitosPurettu)) {
    // Nothing was stored: the current parcel is read back from the file.
    KlikkaaVapaatListaa();
    ui::restorePointer();
    return;
  }
  if (liitosPurettu)
    ui::information(
        QStringLiteral("Poista entiset lohkot kartalta. Piirrä yhdistetty lohko niiden sijalle."));
  if (!pysyy) {
    ui::restorePointer();
    return;
  }
  // Both old rows are removed and one is added under the remaining key. Its texts come from
  // gLohko, which must hold the merged parcel by now.
  PoistaVapaatListasta(poistettava);
  PoistaVapaatListasta(jaava);
  LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                     jaava, -1, 0);
  ValitseListanLohko(jaava);
  ui::restorePointer();
}

bool frmLannoitus::ValitseTaseenVuosi(std::int16_t& tapa) {
  std::vector<std::int32_t> valitut;
  for (int i = 0; i < lstVapaat->count(); ++i)
    if (lstVapaat->item(i)->isSelected()) valitut.push_back(rivinAvain(lstVapaat->item(i)));
  const int suunniteltuja =
      MontakoLohkollaSuunnitelma(gSuunnitelmaikkuna.pubDBPolku, valitut, 1, false);
  // No value means that no balance is to be calculated; tapa is then left unchanged. The choice
  // depends on how many parcels are selected and how many of them have a plan.
  const std::optional<std::int16_t> t = taseenTapa(int(valitut.size()), suunniteltuja);
  if (!t) return false;
  tapa = *t;
  return true;
}

void frmLannoitus::cmdTase_Click() {
  if (FRMMontakoValittuna(lstVapaat) == 0) {
    ui::information(QStringLiteral("Valitse lohko tai lohkot listasta."));
    return;
  }
  try {
    ui::setHourglass();
    const ui::WindowStands pysyy(this);
    std::int16_t tapa = 0;
    const bool vuosi = ValitseTaseenVuosi(tapa);
    // Choosing the year may show a dialog, so the window is checked before *this is handed on.
    if (!pysyy) {
      ui::restorePointer();
      return;
    }
    if (vuosi) {
      QString teksti;
      ikkunat().laskeValittujenTase(*this, gSuunnitelmaikkuna.pubDBPolku, teksti, tapa);
      // The pointer is restored before the message, so the box does not open under an hourglass.
      ui::restorePointer();
      if (!teksti.isEmpty()) ui::information(teksti);
    }
    ui::restorePointer();
    // The current parcel is clicked again even when the year was not chosen.
    if (pysyy) KlikkaaVapaatListaa();
  } catch (const Error& e) {
    // An Error can leave the block with the hourglass still on, so the pointer is restored before
    // the error is shown.
    ui::restorePointer();
    NaytaVirhe(QStringLiteral("Suunnittelulomake"), e);
  }
}

void frmLannoitus::cmdKierto_Click() {
  if (!TarkistaYksiLohkoValittuna(lstVapaat) || gLohko.keyLohko == 0) return;
  // Rotation is opened by the base parcel identifier and not by the parcel's key.
  ikkunat().avaaKiertoikkuna(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

}  // namespace ralvo
