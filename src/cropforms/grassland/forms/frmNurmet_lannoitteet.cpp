// SPDX-License-Identifier: MIT
// frmNurmet: the fertilizer choice per application and the store on OK.
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/StockPreview.h"
#include "cropforms/frame/forms/KerranLannoitevalinta.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/PlaceAside.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

// Handles the fertilizer choices of the window and the store on OK. A ticked box runs the question
// in valitseKerranLannoite, an unticked one removes the choice, and both change the window state
// t_ before paivita shows the result. OK_Click then checks that state, fills a separate record
// from it and replaces gNurmiSuunnitelma only once nothing has stopped the store.
void frmNurmet::chkLannoite_Click(int k, bool ruksi) {
  tNurmiTila& t = t_;
  if (t.ruudukko.kiireinen || t.eiLasketa) return;
  if (ruksi)
    valitseKerranLannoite(k);
  else
    PoistaKerranLannoite(t, k);
  paivita();
}

std::vector<const QWidget*> frmNurmet::valinnanLuvut() const {
  std::vector<const QWidget*> luvut = ruudukko->rivit();
  for (const QWidget* w : ui::partsOf(sarakkeet)) luvut.push_back(w);
  return luvut;
}

void frmNurmet::valitseKerranLannoite(int k) {
  tNurmiTila& t = t_;
  const auto talletetut = TalletetutPaikat(gNurmiSuunnitelma);
  const tKerranVastaus v = KysyKerranLannoite(this, NurmenLannoitepyynto(t, k),
                                              QStringLiteral("Kaikkien ravinteiden tarve on 0."),
                                              talletetut, valinnanLuvut());
  switch (v.tila) {
    case tKerranVastaus::Peru:
      // A cancelled question takes back the tick in the state, and the caller's paivita brings it
      // to the window. Applications count from 1 and the array from 0, so k = 2 clears
      // lannoiteRuksi[1].
      t.ruudukko.lannoiteRuksi[size_t(k - 1)] = false;
      return;
    case tKerranVastaus::IlmanLannoitetta:
      NurmenKertaIlmanLannoitetta(t, k);
      return;
    case tKerranVastaus::Valittu:
      NurmenLannoiteValittu(t, k, v.avain, v.kg);
      return;
  }
}

void frmNurmet::chkTaydennyslannoite_Click(bool ruksi) {
  tNurmiTila& t = t_;
  if (t.ruudukko.kiireinen || t.eiLasketa) return;
  // An unticked box asks nothing and gives an empty answer, the same as a cancelled question, so
  // both end in NurmenTaydennysPoistettu.
  const auto vastaus = ruksi ? KysyTaydennyslannoite(this, t.ruudukko) : std::nullopt;
  if (vastaus)
    NurmenTaydennysValittu(t, vastaus->kerta, vastaus->avain, vastaus->kg);
  else
    NurmenTaydennysPoistettu(t);
  paivita();
}

void frmNurmet::OK_Click() {
  tNurmiTila& t = t_;
  // Read before a message opens, since the message box takes the activation from this window and
  // the test would then fail.
  const bool nakyva = isVisible() && isActiveWindow();
  if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    if (nakyva) lstKasvi->setFocus();
    return;
  }
  if (NurmeltaPuuttuuLannoite(t)) {
    if (ui::question(QStringLiteral("Kaikille levityskerroille ei ole valittu lannoitetta. "
                                    "Jätetetäänkö lannoitte valitsematta?")) != ui::Yes)
      return;
    // This stays in the state even if a later check sends the user back to correct, so paivita
    // shows it at once.
    NurmenPuuttuvatIlmanLannoitetta(t);
    paivita();
  }
  // Each check only warns: Yes goes back to correct, No stores anyway.
  for (const QString& tarkistus : NurmenTarkistukset(t)) {
    if (tarkistus.isEmpty()) continue;
    if (ui::askYes(tarkistus, ui::Ask(ui::Icon::Warning).parent(this))) return;
  }
  tNurmiSuunnitelma& s = gNurmiSuunnitelma;
  // A new plan starts from an empty record, not from the one read last.
  tNurmiSuunnitelma uusi = gKorjaustila == 1 ? s : tNurmiSuunnitelma{};
  // The store fills the local record, so a failure here leaves the plan in gNurmiSuunnitelma as it
  // was and the window open.
  if (!TallennaFrmNurmet(t, muistilappu_, uusi)) {
    ui::warning(MuistilappuLiianPitka(gLannat));
    return;
  }
  TallennaHivenet(t.chkHivenet, IkkunanHivenet(*this), uusi);
  s = uusi;
  gLannoitteetMuuttuneet = -1;
  sulje(true);
}

}  // namespace ralvo
