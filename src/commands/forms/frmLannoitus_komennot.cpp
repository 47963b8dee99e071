// SPDX-License-Identifier: MIT
// The plan window: planning the current parcel with a crop planning window,
// editing, showing and deleting its plan of this year.
#include <QLabel>
#include <QListWidget>

#include "commands/PlanCommands.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "plandb/CropTextWidths.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {
namespace {

// The planning mode given to the crop window for new plans and edited ones alike.
const QString kTarkennettu = QStringLiteral("Tarkennettu");

// The hooks are fetched at each use instead of being kept, so what is connected at that moment is
// what gets called.
const tKomentojenIkkunat& ikkunat() {
  return frmLannoitus::kytkennat().ikkunat;
}

void kutsu(const std::function<void()>& koukku) {
  // Calling an empty std::function throws, so a hook that nobody connected is skipped.
  if (koukku) koukku();
}

QString sallittujenMaski() {
  const auto& maski = frmLannoitus::kytkennat().muodostaSallittujenMaski;
  // Without the hook the mask is an empty string.
  return maski ? maski() : QString();
}

}  // namespace

void frmLannoitus::lueSyyslantarivit(QString& vuosi) {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  // The year and the notes in one read of the plan.
  const PlanReadSession lukukerta(polku);
  vuosi = LueSuunnitteluvuosi(polku);
  const auto& i = ikkunat();
  // The rows are built unless the second hook says they have been read already. If that second
  // hook is not connected, they are built on every call.
  if (i.muodostaSyyslantarivit && !(i.syyslantarivitLuettu && i.syyslantarivitLuettu()))
    i.muodostaSyyslantarivit(polku, vuosi);
  // The year is passed on even when the rows were not rebuilt, and the caller gets the same year
  // through vuosi.
  if (i.asetaSyyslantojenVuosi) i.asetaSyyslantojenVuosi(vuosi);
}

void frmLannoitus::asetaSyyslannanKorostus(CropPlanningWindow& w, const QString& vuosi) {
  const auto& korostus = ikkunat().syyslannanKorostus;
  // The highlight is set to true or false on each call, so a value left by the previous parcel
  // does not linger. Without the hook it is false.
  w.asetaLannanKorostus(korostus && korostus(gLohko.perLohTunnus, vuosi));
}

void frmLannoitus::cmdLannoitusSuunnittele_Click() {
  PlanWindowState& s = gSuunnitelmaikkuna;
  if (gLohko.keyLohko == 0) return;
  // A parcel with a plan for this year is edited instead, so a second plan is not started over it.
  if (gLohko.fKeyTamaVuosi != 0) {
    cmdLannoitusMuuta_Click();
    return;
  }
  if (!LueTilatiedot()) return;
  // The version is read from the plan once and then kept in the window state.
  if (s.msSuunnitelmanVersio.isEmpty()) s.msSuunnitelmanVersio = LueVersionumero(s.pubDBPolku);
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  // Zero in either setting means the farm's choice has not been made yet. Planning stops here
  // because both values shape the planning mode and the caption.
  if (s.miTilanVahennettyLannoitus == 0 || s.miTilallaLaajaperainenNurmituotanto == 0) {
    ui::information(
        QStringLiteral("Määritä valikosta \"Perustiedot\" (-Tilatiedot...), onko tilalla käytössä "
                       "lisätoimenpide \"vähennetty lannoitus\"."));
    return;
  }
  ui::setHourglass();
  // Cleared before the crop is asked for: the test below takes -1 as accepted, and a value left by
  // an earlier window would pass for a choice.
  gLomakeHyvaksytty = 0;
  // The modal windows below run their own event loop, in which this window may be closed. pysyy
  // tells whether it still exists, and members are touched only after asking it.
  const ui::WindowStands pysyy(this);
  const QString koodi = ikkunat().mikaKasvi ? ikkunat().mikaKasvi() : QString();
  if (pysyy) {
    QString vuosi;
    lueSyyslantarivit(vuosi);
    if (gLomakeHyvaksytty == -1) suunnitteleRyhma(koodi, vuosi);
  }
  // The stocks are refreshed even if the crop choice or the planning was cancelled.
  if (pysyy) kutsu(kytkennat().paivitaVarastot);
  ui::restorePointer();
}

void frmLannoitus::suunnitteleRyhma(const QString& koodi, const QString& vuosi) {
  const PlanWindowState& s = gSuunnitelmaikkuna;
  // Zero marks a new plan; cmdLannoitusMuuta_Click sets 1 for an edited one.
  gKorjaustila = 0;
  // The seed plan is global, so the previous parcel's seeds would otherwise carry over into this
  // plan.
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  gSallitutLannoitteetTalteen = sallittujenMaski();
  CropPlanningWindow* w = kasviryhmanNumero(koodi) >= 0 && ikkunat().suunnitteluikkuna
                              ? ikkunat().suunnitteluikkuna(koodi)
                              : nullptr;
  // An unknown crop code or an unconnected hook ends the planning quietly. The caller puts the
  // pointer back.
  if (!w) return;
  // Berries are never planned with reduced fertilization here.
  const std::int16_t vahennetty = koodi == kMarja ? 2 : s.miTilanVahennettyLannoitus;
  // The window is reused, so the earlier plan is cleared out before the mode, the caption and last
  // year's nutrients are set.
  w->nollaa();
  if (koodi == kNurmi)
    AsetaSuunnittelutapa(*w, kTarkennettu, vahennetty, s.miTilallaLaajaperainenNurmituotanto);
  else
    AsetaSuunnittelutapa(*w, kTarkennettu, vahennetty);
  LisaaOtsikkoonSuunnittelutapa(
      *w, suunnittelutavanTeksti(koodi, vahennetty, s.miTilallaLaajaperainenNurmituotanto));
  FRMAsetaEdVuodenRavinteet(*w);
  asetaSyyslannanKorostus(*w, vuosi);
  // The crop choice left this at -1. Without the reset, cancelling the planning window would look
  // like an accepted plan.
  gLomakeHyvaksytty = 0;
  const ui::WindowStands pysyy(this);
  naytaTallentaen(*w, koodi);
  ui::restorePointer();
  if (!pysyy) return;
  repaint();
  if (gLomakeHyvaksytty != -1) return;
  ui::setHourglass();
  // The plan is already stored at this point; the click on the list brings the current parcel up
  // again. That may end with the window gone, hence the second check of pysyy.
  if (FRMKasitteleValmistunutSuunnitelma(koodi)) KlikkaaVapaatListaa();
  if (!pysyy) {
    ui::restorePointer();
    return;
  }
  if (ikkunat().paivitaOsoitettuKuvio) ikkunat().paivitaOsoitettuKuvio(gLohko.keyLohko);
  ui::restorePointer();
  kutsu(kytkennat().paivitaKaytto);
}

void frmLannoitus::cmdLannoitusMuuta_Click() {
  const PlanWindowState& s = gSuunnitelmaikkuna;
  if (gLohko.keyLohko == 0) return;
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::warning(QStringLiteral("Lohkolla ei ole suunnitelmaa. Ei voida korjata."));
    return;
  }
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  ui::setHourglass();
  // The reader shows its own failure and the disk-error box.
  if (!LueLohkoJaSuunnitelma(kUusi, s.pubDBPolku, gLohko.keyLohko)) {
    ui::restorePointer();
    return;
  }
  // Reached only after a successful read, so a failed one leaves the mask and the edit state of
  // the previous planning untouched.
  gSallitutLannoitteetTalteen = sallittujenMaski();
  gKorjaustila = 1;
  QString vuosi;
  lueSyyslantarivit(vuosi);
  // Kept as a copy because the window and the list click may change gLohko. The plan's table name
  // also serves as the crop group code: it picks the window and is compared with kNurmi.
  const QString taulu = gLohko.tauluTamaVuosi;
  CropPlanningWindow* w = ikkunat().suunnitteluikkuna && kasviryhmanNumero(taulu) >= 0
                              ? ikkunat().suunnitteluikkuna(taulu)
                              : nullptr;
  if (w) {
    if (taulu == kNurmi)
      AsetaSuunnittelutapa(*w, kTarkennettu, s.miTilanVahennettyLannoitus,
                           s.miTilallaLaajaperainenNurmituotanto);
    else
      AsetaSuunnittelutapa(*w, kTarkennettu, s.miTilanVahennettyLannoitus);
    // An edited plan is filled in from the data just read, where a new one calls nollaa().
    w->tayta();
    // The caption names the level as "Suunnittele" does: the fill does not.
    LisaaOtsikkoonSuunnittelutapa(*w,
                                  suunnittelutavanTeksti(taulu, s.miTilanVahennettyLannoitus,
                                                         s.miTilallaLaajaperainenNurmituotanto));
    // The window serves every parcel: last autumn's manure is this parcel's.
    asetaSyyslannanKorostus(*w, vuosi);
    gLomakeHyvaksytty = 0;
    const ui::WindowStands pysyy(this);
    naytaTallentaen(*w, taulu);
    if (!pysyy) {
      ui::restorePointer();
      return;
    }
    repaint();
    // On a cancel nothing is refreshed and the stored plan stays as it was.
    if (gLomakeHyvaksytty == -1) {
      if (FRMKasitteleValmistunutSuunnitelma(taulu)) KlikkaaVapaatListaa();
      // Asked again, since the list click before it may have closed the window.
      if (pysyy) kutsu(kytkennat().paivitaKaytto);
    }
  }
  ui::restorePointer();
}

void frmLannoitus::cmdLannoitusNayta_click() {
  if (gLohko.keyLohko == 0) return;
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::warning(QStringLiteral("Lohkolla ei ole suunnitelmaa. Ei voida näyttää."));
    return;
  }
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  ui::setHourglass();
  // The plan is shown only after a successful read, because the && stops at a failure.
  if (LueLohkoJaSuunnitelma(kUusi, gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko) &&
      ikkunat().naytaSuunnitelma)
    ikkunat().naytaSuunnitelma(gLohko.tauluTamaVuosi);
  ui::restorePointer();
}

void frmLannoitus::cmdLannoitusPoista_Click() {
  if (gLohko.keyLohko == 0) return;
  if (gLohko.fKeyTamaVuosi == 0) {
    ui::warning(QStringLiteral("Lohkolla ei ole suunnitelmaa. Ei voida poistaa."));
    return;
  }
  if (!TarkistaYksiLohkoValittuna(lstVapaat)) return;
  // Created before the question, since this window may be closed while the box is open.
  const ui::WindowStands pysyy(this);
  if (!ui::askYes(QStringLiteral("Haluatko poistaa  lannoitussuunnitelman lohkolta?"),
                  ui::Ask().defaultNo().parent(this)) ||
      !pysyy)
    return;
  ui::setHourglass();
  // The key is copied because gLohko can change during the calls that follow, and the row is
  // searched for with it after the deletion.
  const std::int32_t avain = gLohko.keyLohko;
  // The plan row and the parcel's links go together or not at all: a parcel
  // pointing at a deleted row would leave the plan unopenable.
  if (!poistaLannoitussuunnitelma(gSuunnitelmaikkuna.pubDBPolku, avain, gLohko.tauluTamaVuosi,
                                  gLohko.fKeyTamaVuosi)) {
    ui::restorePointer();
    return;
  }
  PoistaSuunniteltuLohko(avain);
  // Just the row's text loses its plan mark, so the row keeps its place and selection. A key
  // belongs to one row, so the search ends at the first match.
  for (int i = 0; i < lstVapaat->count(); ++i) {
    QListWidgetItem* r = lstVapaat->item(i);
    if (r->data(Qt::UserRole).toInt() != avain) continue;
    r->setText(rivinIlmanTagia(r->text()));
    break;
  }
  kutsu(kytkennat().paivitaVarastot);
  kutsu(kytkennat().paivitaKaytto);
  KlikkaaVapaatListaa();
  if (!pysyy) {
    ui::restorePointer();
    return;
  }
  // The list of planned parcels is redrawn only if it is on view.
  if (ikkunat().suunnitellutNakyvissa && ikkunat().suunnitellutNakyvissa())
    kutsu(ikkunat().naytaSuunnitellut);
  lblvalmiitAla->setText(SuunniteltujenAlaYhteensa() + QStringLiteral(" ha"));
  ui::restorePointer();
}

void frmLannoitus::naytaTallentaen(CropPlanningWindow& w, const QString& koodi) {
  // The plan is stored by the window's OK, so that a failed store (a full
  // disk) leaves the window open with everything chosen.
  w.tallennaHyvaksytty = [koodi] {
    // A text a plan file of a narrower layout cannot hold is named before
    // the store is tried.
    const QString eiMahdu = cropTextThatDoesNotFit(gSuunnitelmaikkuna.pubDBPolku, koodi);
    // A non-empty text is the message to show. Returning false keeps the window open so the user
    // can shorten the text.
    if (!eiMahdu.isEmpty()) {
      ui::warning(eiMahdu);
      return false;
    }
    if (TallennaLohkonSuunnitelma(kUusi, gSuunnitelmaikkuna.pubDBPolku, koodi, gLohko.keyLohko))
      return true;
    NaytaLevyvirhe();
    return false;
  };
  // The callback is removed afterwards because the same window serves later plans, and an old
  // callback would store them under this crop code.
  const ui::WindowStands pysyy(this);
  w.naytaModaalisena();
  // Closed with the plan: the window went with it.
  if (pysyy) w.tallennaHyvaksytty = nullptr;
}

bool frmLannoitus::FRMKasitteleValmistunutSuunnitelma(const QString& koodi) {
  // Stored already by the window's OK.
  std::int16_t yhteensa = -1;
  // Only the parcel's summary is brought up to date. The result is true in every case, so both
  // callers go on to click the list.
  PaivitaLohkonYhteenveto(koodi, gLohko.keyLohko, yhteensa);
  return true;
}

}  // namespace ralvo
