// frmNurmet: the fertilizer choice per application and the store on OK.
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/StockPreview.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "frame/forms/frmOptionBtns.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/LannoitteenValinta.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmMaaraaLannoite.h"

namespace ralvo {

void frmNurmet::chkLannoite_Click(int k, bool ruksi) {
  tNurmiTila& t = t_;
  if (t.ruudukko.kiireinen || t.eiLasketa) return;
  if (ruksi)
    valitseKerranLannoite(k);
  else
    PoistaKerranLannoite(t, k);
  paivita();
}

void frmNurmet::valitseKerranLannoite(int k) {
  tNurmiTila& t = t_;
  const tNurmenLannoitepyynto p = NurmenLannoitepyynto(t, k);
  const auto peru = [&t, k] { t.ruudukko.lannoiteRuksi[size_t(k - 1)] = false; };
  switch (p.askel) {
    case tNurmenValinta::NegatiivinenN:
      ui::warning(QStringLiteral("Typen tarve oltava suurempi tai yhtäsuuri kuin 0"));
      peru();
      return;
    case tNurmenValinta::KaikkiNolla:
      if (ui::question(QStringLiteral("Kaikkien ravinteiden tarve on 0.")) != ui::Yes) {
        peru();
        return;
      }
      NurmenKertaIlmanLannoitetta(t, k);
      return;
    case tNurmenValinta::Merkitykseton:
      // No opens the choice, as the other windows do.
      if (ui::question(QStringLiteral("Ravinnetarve on merkityksettömän pieni. Jätetäänkö "
                                      "lannoite valitsematta?")) == ui::Yes) {
        NurmenKertaIlmanLannoitetta(t, k);
        return;
      }
      break;
    case tNurmenValinta::Valitse:
      break;
  }
  EnnakoiLannoitevarastot(gLohko.Pala, NurmenTalletetutLannoitteet(gNurmiSuunnitelma), 4);
  gLannoitevalinta = {};
  gLannoitevalinta.kasvi = QStringLiteral("vilja");
  gLannoitevalinta.N = float(p.n);
  gLannoitevalinta.P = float(p.p);
  gLannoitevalinta.K = float(p.k);
  {
    ui::HourglassGuard tiimalasi;
    LannoitteenValinta::NaytaLannoitteenValinta(p.nRaja, p.pRaja, -1, this);
  }
  if (gLomakeHyvaksytty != -1) {
    peru();
    return;
  }
  NurmenLannoiteValittu(t, k, int(std::lround(gLannoitevalinta.N)), gLannoitevalinta.P);
}

void frmNurmet::chkTaydennyslannoite_Click(bool ruksi) {
  tNurmiTila& t = t_;
  if (t.ruudukko.kiireinen || t.eiLasketa) return;
  const auto poista = [this, &t] {
    NurmenTaydennysPoistettu(t);
    paivita();
  };
  if (!ruksi) {
    poista();
    return;
  }
  const QString eiVarsinaista =
      QStringLiteral("Varsinainen lannoite on valittava ennen täydennyslannoitetta.");
  const int kertoja = TaydennykselleKertoja(t);
  if (kertoja == 0) {
    ui::warning(eiVarsinaista);
    poista();
    return;
  }
  QStringList otsikot;
  for (int k = 1; k <= kertoja; ++k)
    otsikot << text::str(k) + QStringLiteral(". lannoituskerralle");
  int valinta = 0;
  if (!frmOptionBtns::ValittuPainike(QStringLiteral("Täydennyslannoite annetaan:"), otsikot,
                                     valinta)) {
    poista();
    return;
  }
  const int k = valinta + 1;
  if (gValittuLannoite[size_t(k - 1)] == 0) {
    ui::warning(eiVarsinaista);
    poista();
    return;
  }
  t.ruudukko.lblTaydennysKerta = QStringLiteral("-");
  const auto vastaus = frmMaaraaLannoite::NaytaMaaraaLannoite(false, std::nullopt, this);
  if (!vastaus) {
    poista();
    return;
  }
  NurmenTaydennysValittu(t, k, vastaus->pubKevatlanInd, float(vastaus->pubKevatKg));
  paivita();
}

void frmNurmet::OK_Click() {
  tNurmiTila& t = t_;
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
    NurmenPuuttuvatIlmanLannoitetta(t);
    paivita();
  }
  // Each check only warns: Yes goes back to correct, No stores anyway.
  for (const QString& tarkistus : NurmenTarkistukset(t)) {
    if (tarkistus.isEmpty()) continue;
    ui::Message m;
    m.text = tarkistus;
    m.buttons = ui::Buttons::YesNo;
    m.icon = ui::Icon::Warning;
    m.parent = this;
    if (ui::showMessage(m) == ui::Yes) return;
  }
  tNurmiSuunnitelma& s = gNurmiSuunnitelma;
  // A new plan starts from an empty record, not from the one read last.
  tNurmiSuunnitelma uusi = gKorjaustila == 1 ? s : tNurmiSuunnitelma{};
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
