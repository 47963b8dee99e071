// SPDX-License-Identifier: MIT
#include "app/StockHooks.h"

#include <QMenu>

#include "inputs/forms/frmVarasto.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Pointer.h"
#include "rules/forms/frmLannoitevarastot.h"
#include "rules/forms/frmLannoitteenKaytto.h"
#include "rules/forms/frmVarastoikkuna.h"

namespace ralvo {

// Fills the table of callbacks through which the plan window reaches the stock windows and
// dialogs. Single hooks are replaced outright, while the two closing hooks wrap what they held
// when this ran; a later plain assignment would lose these closings, and a second call would nest
// them twice.
void kytkeVarastot() {
  tSuunnitelmaikkunanKytkennat& k = suunnitelmaikkunanKytkennat();
  k.paivitaVarastot = [] { PaivitaVarastot(); };
  k.paivitaVarastolista = [](QMenu* varastot) { PaivitaVarastolista(varastot); };
  k.paivitaKaytto = [] {
    frmLannoitteenKaytto* w = frmLannoitteenKaytto::ikkuna(false);
    // The window is requested with false and may come back null; it is also refreshed only while
    // its flag is -1, the value for true here.
    if (w && w->mbOnRuudulla == -1) w->PaivitaKaytto();
  };
  // Other windows closed with the plan keep their place in the chain.
  k.suljeSivuikkunat = [muut = k.suljeSivuikkunat] {
    frmVarastoikkuna::pura();
    if (muut) muut();
    frmLannoitteenKaytto::pura();
  };
  // Quitting with the plan open unloads the plan window alone: a side window
  // without an owner would keep the program running.
  k.puraIkkunat = [muut = k.puraIkkunat] {
    // Both side windows go before the earlier hook runs, whereas suljeSivuikkunat runs it between
    // the two.
    frmVarastoikkuna::pura();
    frmLannoitteenKaytto::pura();
    if (muut) muut();
  };

  auto& komennot = k.komennot;
  komennot.insert(QStringLiteral("mnuLannoitevarasto"), [](frmLannoitus&) {
    frmLannoitevarastot::AsetaVarastot(gSuunnitelmaikkuna.pubDBPolku);
    ui::restorePointer();
  });
  komennot.insert(QStringLiteral("mnuKarjanlantavarasto"), [](frmLannoitus&) {
    ui::setHourglass();
    // The dialog gets a local copy, so nothing it does to its argument reaches gSuunnitelmaikkuna.
    QString polku = gSuunnitelmaikkuna.pubDBPolku;
    frmVarasto::MuutaLantavarasto(polku);
    ui::restorePointer();
  });
  komennot.insert(QStringLiteral("mnuVarastoikkuna"), [](frmLannoitus& ikkuna) {
    frmVarastoikkuna* w = frmVarastoikkuna::ikkuna(true);
    w->AsetaIkkuna();
    w->repaint();
    PaivitaVarastolista(ikkuna.findChild<QMenu*>(QStringLiteral("mnuVarasto")));
  });
  const auto naytaKaytto = [](frmLannoitus&) { frmLannoitteenKaytto::ikkuna(true)->NaytaKaytto(); };
  komennot.insert(QStringLiteral("cmdLannoitteidenKaytto"), naytaKaytto);
  komennot.insert(QStringLiteral("mnuLannoiteikkunaRuudulle"), naytaKaytto);
}

}  // namespace ralvo
