// The plan window: the parcel commands beside the list (new, change, delete,
// split, merge, balance, rotation) and the list helpers they share.
#include <QLabel>
#include <QListWidget>

#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanCommands.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmMuutaLohko.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "records/basSUUNNITELMA.h"

namespace ralvo {
namespace {

// Carries out the commands that create, change, delete, split and merge parcels, and opens the
// balance and the rotation for them. The dialogs are reached through hooks and share gLohko with
// the commands, so a key that is needed later is copied before anything else is read. The plan
// file is written before the list is touched, so a failed write leaves the rows as they were.
// After a change the affected parcel is chosen again, which reads it back into gLohko and moves
// the bookkeeping to it.
const tKomentojenIkkunat& ikkunat() {
  return frmLannoitus::kytkennat().ikkunat;
}

void paivitaPeruslohkolista() {
  if (ikkunat().paivitaPeruslohkolista) ikkunat().paivitaPeruslohkolista();
}

// A question with No the default.
bool kysy(QWidget* omistaja, const QString& teksti) {
  ui::Message m;
  m.text = teksti;
  m.buttons = ui::Buttons::YesNo;
  m.icon = ui::Icon::Question;
  m.defaultButton = 1;
  m.parent = omistaja;
  return ui::showMessage(m) == ui::Yes;
}

bool onSuunnitelma(std::int32_t avain, bool varoita) {
  return OnkoLohkollaSuunnitelma(gSuunnitelmaikkuna.pubDBPolku, avain, -1, varoita);
}

int rivinAvain(const QListWidgetItem* rivi) {
  return rivi->data(Qt::UserRole).toInt();
}

// Gives -1 when the key is not listed; callers must test it or turn it into a valid row.
int avaimenRivi(const QListWidget* lista, std::int32_t avain) {
  for (int i = 0; i < lista->count(); ++i)
    if (rivinAvain(lista->item(i)) == avain) return i;
  return -1;
}

}  // namespace

// Opens an empty card and adds the parcel when the card was accepted. Either way a list row is
// chosen at the end, so that gLohko again holds a listed parcel and not what the card left in it.
void frmLannoitus::cmdUusi_Click() {
  PlanWindowState& s = gSuunnitelmaikkuna;
  // With no rows there is no parcel whose bookkeeping could be stored, so it is only read anew.
  if (lstVapaat->count() == 0)
    dtaKirjanpito_.lueUudelleen();
  else if (!dtaKirjanpito_.tallenna())
    NaytaLevyvirhe();
  ui::setHourglass();
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  s.mbIlmoitaLevykevirheista_1 = s.mbIlmoitaLevykevirheista_2 = s.mbEstaVirheilmoitus = 0;
  // The card reports acceptance by setting this to -1. Without the reset, a value left by an
  // earlier dialog would make a cancelled card look accepted.
  gLomakeHyvaksytty = 0;
  ikkunat().viljavuuskortti(*this, 1);
  if (gLomakeHyvaksytty == -1) {
    // When the add fails, key 0 matches no row and the first parcel is chosen.
    ValitseListanLohko(LisaaUusiLohko() ? gLohko.keyLohko : 0);
    paivitaPeruslohkolista();
  } else {
    ValitseListanLohko(0);
  }
  ui::restorePointer();
}

// Stores the parcel and lists it under the key the store gave. The row is built from gLohko, so no
// other parcel may be read between the card and this call.
bool frmLannoitus::LisaaUusiLohko() {
  std::int32_t avain = 0;
  if (!lisaaUusiLohkoTiedostoon(gSuunnitelmaikkuna.pubDBPolku, avain)) return false;
  LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                     avain, -1, 0);
  return true;
}

// Takes one of two ways. A parcel with a plan gets only its name, identifiers and area changed,
// because the plan rests on its fertility values. A parcel without a plan opens the whole card.
void frmLannoitus::cmdMuutaVapaa_Click() {
  PlanWindowState& s = gSuunnitelmaikkuna;
  const QString polku = s.pubDBPolku;
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  const std::int32_t avain = gLohko.keyLohko;
  if (avain != 0 && onSuunnitelma(avain, false)) {
    // Told once in a run of the program.
    static bool ilmoitettu = false;
    if (!ilmoitettu) {
      ilmoitettu = true;
      ui::information(
          QStringLiteral("Lohkolla on jo suunnitelma. Sen viljavuusarvoja ei voida muuttaa. Pura "
                         "tarvittaessa suunnitelma."));
    }
    // The dialog edits copies, so a cancel leaves gLohko as it was read.
    QString nimi = gLohko.Lohko, per = gLohko.perLohTunnus, kasvu = gLohko.kasvuLohTunnus;
    float ala = gLohko.Pala;
    frmMuutaLohko d(this);
    if (d.PerustietojenMuutos(nimi, per, kasvu, ala) != -1) return;
    // The comparison has to come before gLohko.Pala takes the new value, or the areas would always
    // agree.
    const bool alaMuuttui = ala != gLohko.Pala;
    gLohko.Lohko = nimi;
    gLohko.perLohTunnus = per;
    gLohko.kasvuLohTunnus = kasvu;
    gLohko.Pala = ala;
    if (!PaivitaLohko(polku, avain)) {
      // The values were not stored, so the parcel is read back and gLohko drops them.
      KlikkaaVapaatListaa();
      return;
    }
    // The row is changed in place because it carries a plan tag, which removing and adding it
    // again would lose.
    PaivitaVapaatListanRivi(avain, gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus,
                            gLohko.Pala);
    if (alaMuuttui)
      ui::information(
          QStringLiteral("Pinta-alojen muutokset näkyvät tulosteissa ja varastolaskelmissa VASTA "
                         "kun suunnitelma on avattu uudelleen. Tee tarvittava muutokset muillekin "
                         "lohkoille, sulje suunnitelma ja avaa se uudelleen.") +
          QStringLiteral("\rKalkitussuunnitelmissa kalkin kokonaismäärät eivät muutu uutta "
                         "pinta-alaa vastaaviksi. Ne on tarvittaessa tehtävä uudelleen."));
    return;
  }
  if (avain == 0) return;
  ui::setHourglass();
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  s.mbIlmoitaLevykevirheista_1 = s.mbIlmoitaLevykevirheista_2 = 0;
  s.mbEstaVirheilmoitus = s.muistettuIlmoitaLevykevirheista_1;
  gLomakeHyvaksytty = 0;
  if (!ikkunat().viljavuuskortti(*this, 0)) {
    ui::restorePointer();
    return;
  }
  // What the card leaves in this flag is remembered and handed over as mbEstaVirheilmoitus the
  // next time a card is opened for a change.
  s.muistettuIlmoitaLevykevirheista_1 = s.mbIlmoitaLevykevirheista_1;
  if (gLomakeHyvaksytty != -1) {
    KlikkaaVapaatListaa();
  } else if (PaivitaLohko(polku, avain)) {
    // The row is removed and added again rather than edited, so that it finds its sorted place
    // under a changed number and the total counts the new area. The removal does not read the next
    // parcel, so gLohko still holds the changed values when the new row is built.
    PoistaVapaatListasta(avain);
    LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                       avain, -1, gLohko.fKeyKalSu != 0 ? -1 : 0);
    ValitseListanLohko(avain);
    paivitaPeruslohkolista();
  } else {
    if (currentError().number != 0) NaytaLevyvirhe();
    KlikkaaVapaatListaa();
  }
  ui::restorePointer();
}

// Deletes the held parcel after a question. A parcel with a plan is refused, and the key is taken
// at the start because the list moves to another parcel at the end.
void frmLannoitus::cmdPoista_Click() {
  const std::int32_t avain = gLohko.keyLohko;
  if (avain == 0 || onSuunnitelma(avain, true)) return;
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  if (!kysy(this, QStringLiteral("Haluatko poistaa lohkon listasta ?"))) return;
  ui::setHourglass();
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  if (poistaLohkoLiitoksineen(gSuunnitelmaikkuna.pubDBPolku, avain, mcolKarttojenLiitokset)) {
    PoistaVapaatListasta(avain);
    if (lstVapaat->count() > 0) {
      // PoistaVapaatListasta has picked a neighbouring row but not read it. Without this step
      // gLohko would go on holding the deleted parcel.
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
  if (!ikkunat().jaaLohko(polku, avain, gLohko.Pala, jako)) {
    paivitaPeruslohkolista();
    ui::restorePointer();
    return;
  }
  // Both parts keep the list number of the parcel that was split.
  const QString numero = gLohko.sNumeroListassa;
  bool liitosPurettu = false;
  std::int32_t uusi = 0;
  if (!tallennaJako(polku, avain, jako, mcolKarttojenLiitokset, liitosPurettu, uusi)) {
    ui::warning(QStringLiteral(
        "Tiedoston käsittelyssä on tapahtunut virhe. Lohkotiedot eivät ole ajan tasalla."));
    // Nothing was stored: the parcel is read back as it stands.
    KlikkaaVapaatListaa();
    ui::restorePointer();
    return;
  }
  if (liitosPurettu)
    ui::information(
        QStringLiteral("Piirrä uudet osalohkot kartalle ja suorita niiden liittäminen."));
  // The first part keeps the old key and the second gets the new one. The old row has to go first,
  // or the old key would be listed twice. Only the second add refreshes the label and the buttons,
  // when both areas are already in the total.
  PoistaVapaatListasta(avain);
  LisaaVapaatListaan(numero, jako.pubNimi1, jako.pubKasLohko1, jako.pubOsa1Ha, avain, 0, 0);
  LisaaVapaatListaan(numero, jako.pubNimi2, jako.pubKasLohko2, jako.pubOsa2Ha, uusi, -1, 0);
  ValitseListanLohko(uusi);
  const int ensimmainen = avaimenRivi(lstVapaat, avain);
  if (ensimmainen >= 0) {
    PlanWindowState& s = gSuunnitelmaikkuna;
    // The new part stays current and read, while the first part is only marked as selected beside
    // it. The flag keeps this selection from being handled as a click, which would store and read
    // once more.
    s.pubTabOhjaintaEiPaiviteta = -1;
    lstVapaat->item(ensimmainen)->setSelected(true);
    s.pubTabOhjaintaEiPaiviteta = 0;
  }
  paivitaPeruslohkolista();
  ui::restorePointer();
}

void frmLannoitus::cmdYhdista_Click() {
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
  // The typed bookkeeping is stored before the merge, since the rows of both parcels are about to
  // leave the list.
  if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  YhdistaValitutLohkot();
  paivitaPeruslohkolista();
}

// Merges the two selected parcels. It relies on cmdYhdista_Click having checked that exactly two
// are selected; with fewer, a key would stay at 0.
void frmLannoitus::YhdistaValitutLohkot() {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  std::int32_t avaimet[2] = {0, 0};
  int n = 0;
  for (int i = 0; i < lstVapaat->count() && n < 2; ++i)
    if (lstVapaat->item(i)->isSelected()) avaimet[n++] = rivinAvain(lstVapaat->item(i));
  // The tests stop at the first parcel with a plan, so the user gets one warning and not two.
  if (onSuunnitelma(avaimet[0], true) || onSuunnitelma(avaimet[1], true)) return;
  std::int32_t jaava = 0, poistettava = 0;
  // The dialog decides which of the two keys lives on and returns the keys in jaava and
  // poistettava; nothing is stored before it is accepted.
  if (!ikkunat().yhdistaLohkot(polku, avaimet[0], avaimet[1], jaava, poistettava)) return;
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
  // Both old rows go, and the merged parcel comes back as one row under the key that stays. The
  // removals do not read another parcel, so the row is built from the merged values in gLohko.
  PoistaVapaatListasta(poistettava);
  PoistaVapaatListasta(jaava);
  LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                     jaava, -1, 0);
  ValitseListanLohko(jaava);
  ui::restorePointer();
}

// Counts the selected parcels and those of them with a plan, and lets taseenTapa choose from the
// two numbers. With no choice the result is false and tapa is left as it was.
bool frmLannoitus::ValitseTaseenVuosi(std::int16_t& tapa) {
  int valittuja = 0, suunniteltuja = 0;
  for (int i = 0; i < lstVapaat->count(); ++i) {
    if (!lstVapaat->item(i)->isSelected()) continue;
    ++valittuja;
    if (OnkoLohkollaSuunnitelma(gSuunnitelmaikkuna.pubDBPolku, rivinAvain(lstVapaat->item(i)), 1,
                                false))
      ++suunniteltuja;
  }
  const std::optional<std::int16_t> t = taseenTapa(valittuja, suunniteltuja);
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
    std::int16_t tapa = 0;
    if (ValitseTaseenVuosi(tapa)) {
      QString teksti;
      ikkunat().laskeValittujenTase(*this, gSuunnitelmaikkuna.pubDBPolku, teksti, tapa);
      ui::restorePointer();
      if (!teksti.isEmpty()) ui::information(teksti);
    }
    ui::restorePointer();
    // The current parcel is read again whether or not a balance was calculated, so the shown data
    // and gLohko match the list.
    KlikkaaVapaatListaa();
  } catch (const Error& e) {
    ui::restorePointer();
    NaytaVirhe(QStringLiteral("Suunnittelulomake"), e);
  }
}

void frmLannoitus::cmdKierto_Click() {
  if (!TarkistaYksiLohkoValittuna(lstVapaat) || gLohko.keyLohko == 0) return;
  ikkunat().avaaKiertoikkuna(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

// Reads only the parcel's own record. The samples, the bookkeeping and the selected row stay where
// they were, so the caller must not take them to belong to this parcel.
bool frmLannoitus::FRMHaeLohkotiedotDBsta(std::int32_t avain) {
  if (LueLohko(gSuunnitelmaikkuna.pubDBPolku, avain)) return true;
  NaytaLevyvirhe();
  return false;
}

void frmLannoitus::ValitseListanLohko(std::int32_t avain) {
  if (lstVapaat->count() == 0) return;
  PlanWindowState& s = gSuunnitelmaikkuna;
  const int rivi = std::max(0, avaimenRivi(lstVapaat, avain));
  // The selection changes under the flag, and the parcel is then read by one explicit click. The
  // flag must be down before that call, which otherwise returns at once.
  s.pubTabOhjaintaEiPaiviteta = -1;
  ValitseVainRivi(lstVapaat, rivi);
  s.pubTabOhjaintaEiPaiviteta = 0;
  lstVapaat->setCurrentRow(rivi, QItemSelectionModel::Select);
  KlikkaaVapaatListaa();
}

void frmLannoitus::PoistaVapaatListasta(std::int32_t avain) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  s.pubTabOhjaintaEiPaiviteta = -1;
  int i = 0;
  for (; i < lstVapaat->count(); ++i) {
    if (rivinAvain(lstVapaat->item(i)) != avain) continue;
    delete lstVapaat->takeItem(i);
    s.colVapaatListanPAlat.poista(avain);
    break;
  }
  // When the key was not found, i equals the row count and the last row is chosen.
  ValitseRiviTaiViimeinen(lstVapaat, i);
  lblVapaatAla->setText(LohkolistanAlaYhteensa());
  AsetaLomakkeenPainikkeet();
  if (lstVapaat->count() == 0) dtaKirjanpito_.lueUudelleen();
  // The flag is lowered only after the new row is chosen, so the removal does not lead to reading
  // a parcel.
  s.pubTabOhjaintaEiPaiviteta = 0;
}

void frmLannoitus::ValitseRiviTaiViimeinen(QListWidget* lista, int rivi) {
  const int n = lista->count();
  if (n == 0) return;
  if (rivi < 0 || rivi >= n) rivi = n - 1;
  lista->setCurrentRow(rivi, QItemSelectionModel::Select);
}

bool frmLannoitus::PaivitaVapaatListanRivi(std::int32_t avain, const QString& numero,
                                           const QString& nimi, const QString& tunnus, float ala) {
  const int i = avaimenRivi(lstVapaat, avain);
  if (i < 0) return false;
  QListWidgetItem* r = lstVapaat->item(i);
  QString teksti = vapaatListanRivi(numero, nimi, tunnus, ala);
  const int tagi = r->text().indexOf(u'[');
  // For a row ending in a tag, everything from the bracket to the end is appended to the new text.
  if (tagi >= 0) teksti += r->text().mid(tagi);
  r->setText(teksti);
  return true;
}

}  // namespace ralvo
