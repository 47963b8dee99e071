// SPDX-License-Identifier: MIT
// The plan window: the parcel list, its click handling and its totals.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/SortedListItem.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmEdVuodenMuistiinpano.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {

// Keeps the parcel list, the area totals and the data of the chosen parcel in step. A click stores
// the bookkeeping of the parcel being left, reads the new parcel and its samples into the shared
// globals, and moves the bookkeeping to the same key. A row is tied to its parcel by the key in
// Qt::UserRole. The area labels are sums of the collections in gSuunnitelmaikkuna, so a row and
// its area are added and removed together. Selections made by code hold an EiTabPaivitysta, so
// that they are not handled as clicks.
QListWidgetItem* frmLannoitus::LisaaVapaatListaan(const QString& numero, const QString& nimi,
                                                  const QString& tunnus, float ala,
                                                  std::int32_t avain,
                                                  std::int16_t paivitaPainikkeet,
                                                  std::int16_t kalkitus) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  const EiTabPaivitysta vaiti;
  QListWidgetItem* rivi =
      lisaaLajiteltuna(lstVapaat, vapaatListanRivi(numero, nimi, tunnus, ala), avain);
  s.colVapaatListanPAlat.lisaa(avain, ala);
  // A nonzero kalkitus puts the area also into the collection that KalkitusalatYhteensa sums.
  if (kalkitus != 0) s.colKalSuPAlat.lisaa(avain, ala);
  // The 16-bit flags use -1 for true. A caller that adds several rows passes 0 for the earlier
  // ones and -1 for the last, so the selection, the label and the buttons are set once, as when a
  // parcel is split in two.
  if (paivitaPainikkeet == -1) {
    ValitseVainRivi(lstVapaat, lstVapaat->row(rivi));
    lblVapaatAla->setText(LohkolistanAlaYhteensa());
    AsetaLomakkeenPainikkeet();
  }
  return rivi;
}

// Makes the summary that fits the crop code, records the parcel as planned and puts the summary's
// tag on its list row. A code that is none of the four leaves rivi at 0 and the text empty, and
// the parcel is still recorded.
void frmLannoitus::PaivitaLohkonYhteenveto(const QString& koodi, std::int32_t avain,
                                           std::int16_t& yhteensa, QListWidgetItem* listanRivi) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  std::int16_t rivi = 0;
  QString teksti;
  QString kasvinsuojelu;
  if (koodi == kVilja) {
    teksti = PaivitaViljaYhteenveto(avain, rivi);
    kasvinsuojelu = gViljaSuunnitelma.sKasvinsuojelu;
  } else if (koodi == kNurmi) {
    teksti = PaivitaNurmiYhteenveto(avain, rivi);
    kasvinsuojelu = gNurmiSuunnitelma.sKasvinsuojelu;
  } else if (koodi == kMuut) {
    teksti = PaivitaMuutYhteenveto(avain, rivi);
    kasvinsuojelu = gMuutSuunnitelma.sKasvinsuojelu;
  } else if (koodi == kMarja) {
    teksti = PaivitaMarjaYhteenveto(avain, rivi);
    kasvinsuojelu = gMarjaSuunnitelma.sKasvinsuojelu;
  }
  if (kasviryhmanNumero(koodi) >= 0) LisaaKasvinsuojelurivi(s.colKasvinsuojelurivit, kasvinsuojelu);
  KirjaaSuunniteltuLohko(avain, koodi, rivi, teksti);
  // Searches only when the caller gave no row; the loop condition ends it at the first match,
  // counted from the bottom.
  for (int i = lstVapaat->count() - 1; !listanRivi && i >= 0; --i) {
    QListWidgetItem* r = lstVapaat->item(i);
    if (r->data(Qt::UserRole).toInt() == avain) listanRivi = r;
  }
  // The row keeps its place: its text changes only after the tag.
  if (listanRivi) listanRivi->setText(rivinTagilla(listanRivi->text(), teksti));
  // Totals are refreshed only on -1. A caller that goes through many parcels can leave them out
  // and call paivitaAlat once at the end.
  if (yhteensa == -1) {
    lblvalmiitAla->setText(SuunniteltujenAlaYhteensa() + QStringLiteral(" ha"));
    if (kytkennat().paivitaVarastot) kytkennat().paivitaVarastot();
  }
}

// Makes the parcel of the current row the one held in gLohko. It takes four steps in a row: the
// parcel, its samples, its bookkeeping row, and a match between the keys of the two. When one of
// them fails, control falls to the end, where the error is told and the held key is cleared.
void frmLannoitus::KlikkaaVapaatListaa() {
  PlanWindowState& s = gSuunnitelmaikkuna;
  if (lstVapaat->count() == 0 || s.pubTabOhjaintaEiPaiviteta == -1) return;
  // The bookkeeping must be left before LueLohko, while the old parcel's typed values can still be
  // stored under their own key.
  if (!tiedostoEnnallaan() || !JataKirjanpito()) return;
  ui::setHourglass();
  const QString polku = s.pubDBPolku;
  bool onnistui = false;
  clearCurrentError();
  try {
    QListWidgetItem* rivi = lstVapaat->currentItem();
    const std::int32_t avain = rivi ? rivi->data(Qt::UserRole).toInt() : 0;
    if (rivi && LueLohko(polku, avain)) {
      gLohkonNaytteet.PoistaKaikkiNaytteet();
      if (LueLohkonNaytteet(polku, avain)) {
        NaytaLohkonOtsikko();
        if (dtaKirjanpito_.etsi(avain)) {
          ui::restorePointer();
          // Key 0 is refused even when both sides have it, since it means that no parcel is held.
          if (dtaKirjanpito_.fKeyLohko() == gLohko.keyLohko && gLohko.keyLohko != 0) {
            onnistui = true;
            txtMuistilappuOn->setVisible(
                !dtaKirjanpito_.teksti(QStringLiteral("txtMuistilappu")).isEmpty());
            if (kytkennat().kirjanpitoVaihtui) kytkennat().kirjanpitoVaihtui(*this);
            frmEdVuodenMuistiinpano* ed = frmEdVuodenMuistiinpano::ikkuna(false);
            if (ed && ed->isVisible() && kytkennat().naytaEdVuodenMuistiinpano)
              kytkennat().naytaEdVuodenMuistiinpano(*this, false);
            if (kytkennat().valitsePeruslohkolistalla)
              kytkennat().valitsePeruslohkolistalla(gLohko.keyLohko);
          }
        }
      }
    }
  } catch (const Error& e) {
    setCurrentError(e);
  }
  if (onnistui) return;
  NaytaLevyvirhe();
  // The delete, split and rotation commands stop on key 0, so they cannot act on a parcel that was
  // only half read.
  gLohko.keyLohko = 0;
  ui::messageBox(
      QStringLiteral("Virhe ohjelman toiminnassa. Kirjanpito ei täsmää lohkon tietoihin."));
  ui::restorePointer();
}

// Tells whether the click may go on to another parcel. It may when no row is current, when the
// same parcel was clicked again, when the bound parcel is no longer listed, or when its row was
// stored. The store is tried last, so the bookkeeping of a parcel just removed from the list is
// not written here.
bool frmLannoitus::JataKirjanpito() {
  const std::int32_t sidottu = dtaKirjanpito_.fKeyLohko();
  const QListWidgetItem* valittu = lstVapaat->currentItem();
  const int rivi = EtsiItemData(lstVapaat, sidottu);
  if (!valittu || valittu->data(Qt::UserRole).toInt() == sidottu || rivi < 0 ||
      dtaKirjanpito_.tallenna())
    return true;
  // Not stored (a full disk): the parcel stays selected and shown with what
  // was typed, so that nothing goes to a parcel the header does not name.
  NaytaLevyvirhe();
  const EiTabPaivitysta vaiti;
  ValitseVainRivi(lstVapaat, rivi);
  return false;
}

void frmLannoitus::NaytaLohkonOtsikko() {
  lblLohkonOtsikko->setText(
      lohkonOtsikko(gLohko.Lohko, gLohko.Pala, gLohko.perLohTunnus, gLohko.kasvuLohTunnus));
  if (const auto& kuvake = kytkennat().luokanKuvake) {
    imgPH->setPixmap(kuvake(gLohko.pH));
    imgCa->setPixmap(kuvake(gLohko.Ca));
    imgMg->setPixmap(kuvake(gLohko.Mg));
  }
  // Stored with a point, shown with the comma of every pH the user reads.
  lblpH->setText(PistePilkuksi(gLohko.pHarvo));
  if (kytkennat().naytaSuunnitelmanSelitteet)
    kytkennat().naytaSuunnitelmanSelitteet(*this, gLohko.keyLohko);
  lblKalSuTehty->setText(gLohko.fKeyKalSu != 0 ? QStringLiteral("Suunniteltu")
                                               : QStringLiteral("Ei suunniteltu"));
}

// Selects one row and reads its parcel as a click would. The result is false for a row outside the
// list and also when the window did not survive the click; after the latter no member may be used.
bool frmLannoitus::ValitseLohkoIndeksilla(int rivi) {
  if (rivi < 0 || rivi >= lstVapaat->count()) {
    NaytaVirhe(QStringLiteral("Lohkot"), QStringLiteral("Invalid procedure call or argument"), 5);
    return false;
  }
  // The click reads the parcel whatever the caller holds; the caller's
  // value is back at the end.
  const EiTabPaivitysta luetaan(0);
  {
    const EiTabPaivitysta vaiti;
    lstVapaat->clearSelection();
    lstVapaat->item(rivi)->setSelected(true);
  }
  // The current row must be set before the click is handled, because KlikkaaVapaatListaa reads
  // currentItem and not the selection.
  lstVapaat->setCurrentRow(rivi, QItemSelectionModel::Select);
  const ui::WindowStands pysyy(this);
  KlikkaaVapaatListaa();
  // The click closes the window when the plan file changed under it.
  return bool(pysyy);
}

void frmLannoitus::ValitseListanLohko(std::int32_t avain) {
  if (lstVapaat->count() == 0) return;
  // A key that is not listed gives -1, which becomes row 0, so the first parcel is chosen.
  ValitseLohkoIndeksilla(std::max(0, EtsiItemData(lstVapaat, avain)));
}

void frmLannoitus::PoistaVapaatListasta(std::int32_t avain) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  const EiTabPaivitysta vaiti;
  int rivi = EtsiItemData(lstVapaat, avain);
  if (rivi >= 0) {
    // takeItem gives up the list's ownership of the item, so it has to be deleted here.
    delete lstVapaat->takeItem(rivi);
    s.colVapaatListanPAlat.poista(avain);
  }
  if (lstVapaat->count() > 0) {
    // The row that moved into the freed place is chosen, or the last one when there is none.
    // Removing row 4 of rows 0 to 4 leaves a count of 4, so row 3 is taken.
    if (rivi < 0 || rivi >= lstVapaat->count()) rivi = lstVapaat->count() - 1;
    lstVapaat->item(rivi)->setSelected(true);
    lstVapaat->setCurrentRow(rivi, QItemSelectionModel::Select);
  }
  lblVapaatAla->setText(LohkolistanAlaYhteensa());
  AsetaLomakkeenPainikkeet();
  // An empty list leaves no parcel for the bookkeeping to follow, so it is read anew.
  if (lstVapaat->count() == 0) dtaKirjanpito_.lueUudelleen();
}

bool frmLannoitus::PaivitaVapaatListanRivi(std::int32_t avain, const QString& numero,
                                           const QString& nimi, const QString& tunnus, float ala) {
  const int i = EtsiItemData(lstVapaat, avain);
  if (i < 0) return false;
  QListWidgetItem* rivi = lstVapaat->item(i);
  QString teksti = vapaatListanRivi(numero, nimi, tunnus, ala);
  // The text from the bracket on is the plan's tag. The row text is built without it, so it is
  // carried over from the old text.
  const qsizetype tagi = rivi->text().indexOf(u'[');
  if (tagi >= 0) teksti += rivi->text().mid(tagi);
  rivi->setText(teksti);
  return true;
}

bool frmLannoitus::TarkistaYksiLohkoValittuna(QListWidget* lista) {
  const YksiValittu tulos =
      yksiLohkoValittuna(lista->count(), lista->currentRow(), FRMMontakoValittuna(lista));
  if (tulos == YksiValittu::Kylla) return true;
  ui::messageBox(yksiValittuViesti(tulos), ui::Buttons::Ok,
                 tulos == YksiValittu::EiRiveja ? ui::Icon::Information : ui::Icon::Warning);
  // The focus goes to the list only when there is something to choose in it and it can be seen.
  if (tulos != YksiValittu::EiRiveja && lista->isVisible()) lista->setFocus();
  return false;
}

std::int16_t frmLannoitus::FRMMontakoValittuna(const QListWidget* lista) const {
  return std::int16_t(lista->selectedItems().size());
}

// Splits the text of a list row into its parts. On false the message has already been shown, so
// the caller only has to stop.
bool frmLannoitus::ErotteleVapaatlistanRivi(int rivi, QString& nimi, QString& ala, QString& kasvi) {
  if (rivi < 0 || rivi >= lstVapaat->count() ||
      !erotteleRivi(lstVapaat->item(rivi)->text(), nimi, ala, kasvi)) {
    NaytaVirhe(QString(), QStringLiteral("Invalid procedure call or argument"), 5);
    return false;
  }
  return true;
}

void frmLannoitus::AsetaLomakkeenPainikkeet() {
  const int rivit = lstVapaat->count();
  const auto aseta = [&](const char* nimi, bool ehto) {
    // Buttons are looked up by object name, and a name that is not found is passed over.
    if (auto* p = findChild<QPushButton*>(QLatin1String(nimi))) p->setEnabled(ehto);
  };
  for (const char* nimi : {"cmdAlatLaskimeen", "cmdJaa", "cmdMuutaVapaa", "cmdPoista", "cmdValitse",
                           "cmdTase", "cmdNaytaLohko", "cmdKierto"})
    aseta(nimi, rivit > 0 && komentoKaytossa(QLatin1String(nimi)));
  aseta("cmdJarjestaLista", rivit > 0);
  // A merge takes two parcels, so one row is not enough to enable it.
  aseta("cmdYhdista", rivit > 1 && komentoKaytossa(QStringLiteral("cmdYhdista")));
}

QString frmLannoitus::KalkitusalatYhteensa() const {
  return alaTekstina(gSuunnitelmaikkuna.colKalSuPAlat.yhteensa());
}

QString frmLannoitus::LohkolistanAlaYhteensa() const {
  return alaTekstina(gSuunnitelmaikkuna.colVapaatListanPAlat.yhteensa());
}

// Refreshes the totals from the collections, for use after the list or the plans have changed in
// bulk.
void frmLannoitus::paivitaAlat() {
  lblvalmiitAla->setText(SuunniteltujenAlaYhteensa() + QStringLiteral(" ha"));
  lblKalSuYht->setText(KalkitusalatYhteensa() + QStringLiteral(" ha"));
  if (kytkennat().paivitaVarastot) kytkennat().paivitaVarastot();
  lblVapaatAla->setText(LohkolistanAlaYhteensa());
}

}  // namespace ralvo
