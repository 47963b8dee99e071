// SPDX-License-Identifier: MIT
// The plan window's roads to the parcel card: "Uusi" and "Muuta".
#include <QListWidget>

#include "inputs/forms/Viljavuuskortti.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmMuutaLohko.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

// Opens the parcel card modally, empty for new parcels or filled from gLohko for a change, and
// turns the outcome into a result. Both routes set the notice flags in gSuunnitelmaikkuna.levyke,
// hand the store callback to the card and zero gLomakeHyvaksytty before exec(). That shared flag,
// -1 once the card is accepted, is what they read when exec() returns.
bool NaytaUusilleLohkoille(QWidget* omistaja, std::function<bool()> lisaaUusiLohko,
                           std::function<bool()> tallenna) {
  ui::setHourglass();
  Viljavuuskortti kortti(omistaja);
  kortti.FRMNollaaViljKortinArvot();
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  kortti.Lisaystila(1);
  kortti.LisaaUusiLohko = std::move(lisaaUusiLohko);
  kortti.Tallenna = std::move(tallenna);
  tLevykeilmoitukset& liput = gSuunnitelmaikkuna.levyke;
  liput.mbIlmoitaLevykevirheista_1 = liput.mbIlmoitaLevykevirheista_2 = 0;
  liput.mbEstaVirheilmoitus = 0;
  gLomakeHyvaksytty = 0;
  ui::restorePointer();
  kortti.exec();
  return gLomakeHyvaksytty == -1;
}

Kortinmuutos NaytaLohkonMuutokselle(QWidget* omistaja, std::function<bool()> tallenna) {
  ui::setHourglass();
  Viljavuuskortti kortti(omistaja);
  if (!kortti.AsetaLohkoViljKortille()) {
    ui::restorePointer();
    return Kortinmuutos::EiAvattu;
  }
  tLevykeilmoitukset& liput = gSuunnitelmaikkuna.levyke;
  liput.mbIlmoitaLevykevirheista_1 = liput.mbIlmoitaLevykevirheista_2 = 0;
  // muistettuIlmoitus goes in here and is refreshed from mbIlmoitaLevykevirheista_1 after exec(),
  // even when the card was cancelled.
  liput.mbEstaVirheilmoitus = liput.muistettuIlmoitus;
  kortti.Lisaystila(0);
  // The card leaves the list number empty; a changed parcel keeps its own.
  const QString numero = gLohko.sNumeroListassa;
  // The number must be back in gLohko before tallenna runs. numero is held by reference, so this
  // callback must not be called after the function returns.
  kortti.Tallenna = [&numero, tallenna = std::move(tallenna)] {
    gLohko.sNumeroListassa = numero;
    return !tallenna || tallenna();
  };
  gLomakeHyvaksytty = 0;
  ui::restorePointer();
  kortti.exec();
  liput.muistettuIlmoitus = liput.mbIlmoitaLevykevirheista_1;
  if (gLomakeHyvaksytty != -1) return Kortinmuutos::Peruttu;
  return Kortinmuutos::Hyvaksytty;
}

}  // namespace ralvo
