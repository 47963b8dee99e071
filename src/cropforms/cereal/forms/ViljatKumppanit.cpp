// SPDX-License-Identifier: MIT
// The cereal window's companions: seed, trace elements, variety N, the N
// refinement and the memo, wired to the window's hooks by control name.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "cropforms/cereal/ViljaLajike.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/companions/LajikeN.h"
#include "cropforms/companions/forms/frmHivenet.h"
#include "cropforms/companions/forms/frmLajikeN.h"
#include "cropforms/companions/forms/frmNTarkennus.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/frmOptionBtns.h"
#include "inputs/Siemen.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmMuistio.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {
namespace {

// The seed plan accepted last, offered again for the same crop and variety.
tEdellinenSiemen& edellinenViljanSiemen() {
  static tEdellinenSiemen e;
  return e;
}

// Focus moves to the crop list only while this window is shown and active, so a warning answered
// elsewhere doesn't pull the focus back here.
void kohdistaKasvilistaan(Viljat& w) {
  if (w.isVisible() && w.isActiveWindow()) w.KasviList->setFocus();
}

}  // namespace

// Works from the box as the user left it and writes the outcome to the window state. The form
// edits gSiemenSuunnitelma directly, so the plan is filled before the form opens and the label is
// written from it afterwards.
void viljanSiemen(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.eiLasketa) return;
  if (!w.chkSiemen->isChecked()) {
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    t.chkSiemen = false;
    t.lblSiemen.clear();
    return;
  }
  // Crop 0 means none is chosen. The form is filled by crop name, so the tick is taken back before
  // anything is reset.
  if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Valitse ensin viljelykasvi"));
    kohdistaKasvilistaan(w);
    t.chkSiemen = false;
    return;
  }
  {
    // The braces end the hourglass before the form opens; otherwise it would stay on while the
    // user fills the form in.
    ui::HourglassGuard tiimalasi;
    const QString lohko = gLohko.Lohko.str().trimmed();
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    TaytaSiemenlomake(lohko, gLohko.Pala, t.kasviNimi, gSiemenSuunnitelma);
    const tEdellinenSiemen& e = edellinenViljanSiemen();
    // The last accepted plan is offered only when both crop and variety match. If it can't be
    // applied, the form is filled again from the field, so no half-applied values are left.
    if (e.sKasvi == t.kasviNimi && e.sLajikeN == t.lblLajikeN &&
        !AsetaEdellinenSiemensuunnitelma(e, t.chkSuojavilja))
      TaytaSiemenlomake(lohko, gLohko.Pala, t.kasviNimi, gSiemenSuunnitelma);
  }
  NaytaSiemenlomake();
  // Only -1 means accepted; any other button value takes the tick and the text away and leaves the
  // remembered plan as it was.
  if (Siemen::miKumpiPainike != -1) {
    t.lblSiemen.clear();
    t.chkSiemen = false;
    return;
  }
  t.chkSiemen = true;
  t.lblSiemen = ViljanSiemenTeksti(gSiemenSuunnitelma, QStringLiteral("  "));
  tEdellinenSiemen& e = edellinenViljanSiemen();
  // Copies only the plan part of the remembered record. Crop and variety lie outside that part and
  // must be set separately, since the match above tests them.
  static_cast<tSiemenSuunnitelma&>(e) = gSiemenSuunnitelma;
  e.sKasvi = t.kasviNimi;
  e.sLajikeN = t.lblLajikeN;
}

// Unticking zeroes the trace elements and recomputes the carry-over, while a refusal or a
// cancelled form only takes the tick back and leaves t.hivenet alone.
void viljanHivenet(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.eiLasketa) return;
  if (!w.chkHivenet->isChecked()) {
    t.chkHivenet = false;
    t.lblHivenet = QStringLiteral("-");
    NollaaHivenlannoitus(t.hivenet);
    AsetaIkkunanHivenet(w, t.hivenet);
    LaskeSiirtyvatRavinteet(t);
    return;
  }
  if (!t.chkLannoite &&
      ui::question(QStringLiteral("Koska lannoitetta ei ole valittu, sen mahdollisesti sisältämiä "
                                  "hivenravinteita ei voida huomioida. Jatketaanko?")) != ui::Yes) {
    t.chkHivenet = false;
    return;
  }
  // Sums what both fertilizer places already give, so the form can count it in before proposing
  // more.
  HivenetLannoitteista annetut;
  for (int i = 0; i < 2; ++i)
    LisaaLannoitteenHivenet(gValittuLannoite[i], gValittuLannoiteKg[i], annetut.B, annetut.Cu,
                            annetut.Mn, annetut.Zn, annetut.Mg);
  // The order here is B, Cu, Zn, Mn, Mg, while the call above takes Mn before Zn. Both go by
  // position, so a swap would compile unnoticed.
  const HivenLeimat leimat{gLohko.B.str().trimmed(), gLohko.Cu.str().trimmed(),
                           gLohko.Zn.str().trimmed(), gLohko.Mn.str().trimmed(),
                           gLohko.Mg.str().trimmed()};
  const auto tulos =
      frmHivenet::NaytaHivValinta(HaeHivenKasviryhma(t.kasviNimi), annetut, leimat, true, &w);
  if (!tulos) {
    t.chkHivenet = false;
    return;
  }
  t.chkHivenet = true;
  // The state has to hold the new amounts before the window, the label and the carry-over are
  // worked out from it.
  SiirraHivenlannoitus(t.hivenet, *tulos);
  AsetaIkkunanHivenet(w, t.hivenet);
  t.lblHivenet = NaytaHivenlannoitus(t.hivenet);
  LaskeSiirtyvatRavinteet(t);
}

void viljanLajikeN(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.eiLasketa) return;
  // Used where no variety results: it clears the tick, the label and the remembered soil group and
  // area, but runs no sums. Plain unticking goes through PoistaLajikeN instead.
  const auto poista = [&t] {
    t.chkLajikeN = false;
    t.lblLajikeN.clear();
    t.msValitunLajikkeenMaalajiryhma.clear();
    t.msValitunLajikkeenAlue.clear();
  };
  // Tested before the box itself, so without a crop even unticking ends here with a beep.
  if (t.kasvi == 0) {
    ui::beep();
    poista();
    return;
  }
  if (!w.chkLajikeN->isChecked()) {
    PoistaLajikeN(t);
    return;
  }
  // The lookup may need the user to pick between crop codes, which the callback asks with option
  // buttons. A cancelled question gives nullopt, and an empty code ends the choice.
  const QString koodi =
      HaeLajikkeenKasvikoodi(t.kasviNimi, [](const QString& otsikko, const QStringList& napit) {
        int valittu = -1;
        return frmOptionBtns::ValittuPainike(otsikko, napit, valittu) ? std::optional(valittu)
                                                                      : std::nullopt;
      });
  if (koodi.isEmpty()) {
    poista();
    return;
  }
  // The variety form takes its input from this global, so every field is set before it opens.
  gLajikeNValinta.kasvikoodi = koodi;
  gLajikeNValinta.tilanAlue = gSuunnitelmaikkuna.pubViljelyvyohyke;
  gLajikeNValinta.lohkonMaalajiryhma = HaeLannoitusMaalajiryhma(gLohko.Maalaji);
  gLajikeNValinta.ikkunanMaalajiryhma = std::int16_t(t.maalajiryhma);
  gLajikeNValinta.ikkunanAlue = std::int16_t(t.alue);
  // Both flags are cleared first, or a -1 left by an earlier form would read as this one's answer.
  gLomakeHyvaksytty = 0;
  frmLajikeN::pubVirheLadattaessa = 0;
  frmLajikeN::NaytaLajikkeenN(gOhjelmanAsetukset.sYhteinenKanta, &w);
  if (gLomakeHyvaksytty != -1 || frmLajikeN::pubVirheLadattaessa == -1) {
    poista();
    return;
  }
  t.chkLajikeN = true;
  SovitaLajikkeenN(t);
  t.msValitunLajikkeenMaalajiryhma = frmLajikeN::msValitunMaalajiryhma;
  t.msValitunLajikkeenAlue = frmLajikeN::msValitunAlue;
}

// The form edits local copies, so a cancel leaves the state untouched. Once accepted, the same kg
// goes to both the recommendation and the limit column.
void viljanTarkennus(Viljat& w) {
  tViljaTila& t = w.tila();
  std::int16_t tyyppi = t.lblTarkennuksenTyyppi;
  std::int16_t kg = std::int16_t(t.lblEuNtarkennus);
  double analyysi = t.lblAnalyysi;
  if (frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi, &w) != -1) return;
  t.lblTarkennuksenTyyppi = tyyppi;
  t.lblNtarkennus = t.lblEuNtarkennus = kg;
  t.lblAnalyysi = analyysi;
  const NTarkennuksenTekstit tekstit = tarkennuskenttienTekstit(tyyppi, kg, analyysi);
  // The explanation is replaced only when the type yields one; otherwise the earlier text stays.
  if (tekstit.selite) t.lblNAnalyysinSelite = *tekstit.selite;
  // Type 3 keeps fertilizer 1 ticked through the sums.
  t.tarkennetaan3 = tyyppi == 3;
  LaskeTarveYhteensa(t);
  // Lowered at once, so the flag affects this one calculation and not later sums.
  t.tarkennetaan3 = false;
}

void viljanMuistilappu(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.eiLasketa) return;
  t.muistilappu = frmMuistio::MuokkaaMuistilappua(t.muistilappu);
}

void viljanNaytteet(Viljat& w) {
  // A zero field key means there is no stored field whose samples could be shown.
  if (gLohko.keyLohko != 0) NaytaLohkonNaytteet(&w);
}

void selaaViljanNaytteita(Viljat& w) {
  frmNayte selain(&w);
  selain.SelaaNaytteita(&gLohkonNaytteet, gLohko.Lohko.str());
}

}  // namespace ralvo
