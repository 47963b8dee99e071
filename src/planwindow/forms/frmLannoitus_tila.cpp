// SPDX-License-Identifier: MIT
// The plan window: the farm data, read from the plan or asked.
#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanReading.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmSuunnitteluvuosi.h"
#include "planwindow/forms/frmTilaJaVyohyke.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {
namespace {

// Gives the plan window its farm data and planning year, from the plan file when they are there
// and from the user when not. LueTilatiedot returns at once when both are known, and the year
// command calls it first so that a farm exists before the year is changed. The name and the
// growing zone live both in gTilatiedot[0] and in gSuunnitelmaikkuna and are set together. The
// window can close while a dialog is open, so a WindowStands is tested after the dialogs before
// work goes on.
std::optional<QString> vuosiJosAnnettu(const QString& vuosi) {
  if (vuosi.isEmpty()) return std::nullopt;
  return vuosi;
}

// The farm as the dialog gave it, stored; the plan window takes what was stored.
bool tallennaTila(const QString& polku, const frmTilaJaVyohyke& d) {
  // The year is written from the window's state and not from the dialog, so the caller has to set
  // it before this call.
  PlanWindowState& s = gSuunnitelmaikkuna;
  if (!TallennaTilatiedot(polku, d.pubTilanNimi, d.pubTiltu, d.pubVyohyke, d.pubLaidunVyohyke,
                          s.pubSuunnitteluvuosi))
    return false;
  gTilatiedot[0].Lohko = d.pubTilanNimi;
  // MKerPaks carries the growing zone in this row.
  gTilatiedot[0].MKerPaks = d.pubVyohyke;
  s.pubTilanNimi = d.pubTilanNimi;
  s.pubViljelyvyohyke = d.pubVyohyke;
  s.pubLaidunVyohyke = d.pubLaidunVyohyke;
  s.pubTiltu = d.pubTiltu;
  // The planning method is a second write. Its values reach the window only when that write
  // succeeds, and false from either write tells the caller that the farm is not fully stored.
  if (!TallennaSuunnittelutapa(polku, d.msSuunnittelutapa, d.mbKotElTilan15KgP == -1,
                               d.miTilanVahennettyLannoitus, d.miTilallaLaajaperainenNurmituotanto))
    return false;
  s.msSuunnittelutapa = d.msSuunnittelutapa;
  s.mbKotElTilan15KgP = d.mbKotElTilan15KgP;
  s.miTilallaLaajaperainenNurmituotanto = d.miTilallaLaajaperainenNurmituotanto;
  s.miTilanVahennettyLannoitus = d.miTilanVahennettyLannoitus;
  return true;
}

}  // namespace

// A name or year of mere spaces counts as not read, so LueTilatiedot then goes to the file again.
bool frmLannoitus::tilatiedotLuettu() const {
  return !gTilatiedot.empty() && !gTilatiedot[0].Lohko.trimmed().isEmpty() &&
         !gSuunnitelmaikkuna.pubSuunnitteluvuosi.trimmed().isEmpty();
}

// True means that the farm data can be used. False follows from a failed read or store, a
// cancelled farm dialog, or a window that closed meanwhile.
bool frmLannoitus::LueTilatiedot() {
  if (tilatiedotLuettu()) return true;
  PlanWindowState& s = gSuunnitelmaikkuna;
  const QString polku = s.pubDBPolku;
  // Row 0 is written further on without a check, here and in tallennaTila, so it has to exist.
  if (gTilatiedot.empty()) gTilatiedot.resize(1);
  std::optional<tTilarivi> tila;
  // A failed read is kept apart from a file without a farm row. Only the latter leads to the
  // questions, so a disk error cannot end in new farm data being written over the old.
  if (!lueTilarivi(polku, tila)) {
    NaytaLevyvirhe();
    return false;
  }
  const ui::WindowStands pysyy(this);
  if (!tila) {
    frmTilaJaVyohyke d(this);
    if (!d.KysyTilaJaVyohyke() || !pysyy) return false;
    const QString vuosi = frmSuunnitteluvuosi::KysyVuosi();
    if (!pysyy) return false;
    // Set before the store, because tallennaTila takes the year from here.
    s.pubSuunnitteluvuosi = vuosi;
    if (!tallennaTila(polku, d)) {
      NaytaLevyvirhe();
      return false;
    }
    return true;
  }
  gTilatiedot[0].Lohko = tila->nimi;
  gTilatiedot[0].MKerPaks = tila->viljelyvyohyke;
  s.pubTilanNimi = tila->nimi;
  s.pubViljelyvyohyke = tila->viljelyvyohyke;
  s.pubLaidunVyohyke = tila->laidunvyohyke;
  s.pubTiltu = tila->tiltu;
  // A farm row without a year needs only the year asked; the other values are already taken.
  if (tila->suunnitteluvuosi.trimmed().isEmpty()) {
    const QString vuosi = frmSuunnitteluvuosi::KysyVuosi();
    if (!pysyy) return false;
    s.pubSuunnitteluvuosi = vuosi;
    TallennaSuunnitteluvuosi(polku, s.pubSuunnitteluvuosi);
  } else {
    s.pubSuunnitteluvuosi = tila->suunnitteluvuosi;
  }
  return true;
}

// Shows the farm data for changing, or reads them first when they are not known yet. Plans already
// made bring up a warning, but the user may still go on.
void frmLannoitus::mnuTilatiedot_Click() {
  if (!tiedostoEnnallaan()) return;
  if (!tilatiedotLuettu()) {
    LueTilatiedot();
    return;
  }
  PlanWindowState& s = gSuunnitelmaikkuna;
  const ui::WindowStands pysyy(this);
  if (SuunnitelmienLkm() > 0)
    ui::messageBox(
        QStringLiteral("Tilatietojen muuttaminen viljelyvyöhykkeen suhteen voi aiheuttaa "
                       "ristiriidan suunniteltujen lohkojen ja muutettujen tietojen välille. "
                       "Muutettaessa tietoja on lohkot mahdollisesti suunniteltava uudelleen.") +
            QStringLiteral("\r\rSuunnittelutapaa ei voida vaihtaa, koska tilalla on "
                           "suunnniteltuja lohkoja."),
        ui::Buttons::Ok, ui::Icon::Critical);
  if (!pysyy) return;
  frmTilaJaVyohyke d(this);
  if (!d.NaytaTilaJaVyohyke(s.pubTilanNimi, s.pubTiltu, s.pubViljelyvyohyke, s.pubLaidunVyohyke,
                            s.msSuunnittelutapa, s.mbKotElTilan15KgP == -1,
                            s.miTilanVahennettyLannoitus, s.miTilallaLaajaperainenNurmituotanto) ||
      !pysyy)
    return;
  const QString polku = s.pubDBPolku;
  // The stored year is offered as the starting value, and an empty one is passed as no value at
  // all. The year is asked before anything is stored, so both go into the file together.
  const QString vuosi = frmSuunnitteluvuosi::KysyVuosi(vuosiJosAnnettu(LueSuunnitteluvuosi(polku)));
  if (!pysyy) return;
  s.pubSuunnitteluvuosi = vuosi;
  tallennaTila(polku, d);
}

void frmLannoitus::mnuSuunnitteluvuosi_Click() {
  if (!tiedostoEnnallaan()) return;
  if (!LueTilatiedot()) return;
  PlanWindowState& s = gSuunnitelmaikkuna;
  const QString vuosi = LueSuunnitteluvuosi(s.pubDBPolku);
  const ui::WindowStands pysyy(this);
  // Only the first four characters of the answer are kept as the year.
  const QString uusi = frmSuunnitteluvuosi::KysyVuosi(vuosiJosAnnettu(vuosi)).left(4);
  if (!pysyy) return;
  // The plan window works on the year stored, so a plan registered on
  // closing gets the new one.
  if (TallennaSuunnitteluvuosi(s.pubDBPolku, uusi)) s.pubSuunnitteluvuosi = uusi;
}

}  // namespace ralvo
