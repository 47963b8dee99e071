// SPDX-License-Identifier: MIT
#include "app/FertilizerCatalogueHooks.h"

#include "frame/forms/Ohjelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Pointer.h"
#include "rules/forms/Lannoitekortti.h"
#include "rules/forms/RajoitaLan.h"
#include "rules/forms/frmLannoitehinnat.h"

namespace ralvo {

namespace {

// The master catalogue is never edited while a plan's catalogue is in memory.
bool suunnitelmaAuki() {
  // An open plan is known by its path alone, so pubDBPolku has to be empty whenever no plan is
  // open.
  return !gSuunnitelmaikkuna.pubDBPolku.isEmpty();
}

}  // namespace

// Splits the work by database: the two main window hooks use the master catalogue in
// sPerustietokanta, the plan window's price and card commands the open plan's own file. Both paths
// are read when a command runs, so a plan opened later is followed.
void kytkeLannoiteluettelo(tKytkennat& kytkennat) {
  kytkennat.suunnitelmaAuki = suunnitelmaAuki;
  kytkennat.paivitaHintoja = [] {
    // Tested again inside the command, so that a call made while a plan is open does nothing even
    // if the caller did not ask suunnitelmaAuki first.
    if (suunnitelmaAuki()) return;
    frmLannoitehinnat::MuutaHintoja(gOhjelmanAsetukset.sPerustietokanta,
                                    QStringLiteral("Peruslannoitteiden hinnat"));
    ui::restorePointer();
  };
  kytkennat.muutaValikoimaa = [] {
    if (suunnitelmaAuki()) return;
    QString tiedosto = gOhjelmanAsetukset.sPerustietokanta;
    // The master path is given as both the third and the fourth argument; the plan window's card
    // below leaves the third empty.
    Lannoitekortti::NaytaKortti(QStringLiteral("PERUS"), QString(), tiedosto, tiedosto);
  };

  auto& komennot = suunnitelmaikkunanKytkennat().komennot;
  komennot.insert(QStringLiteral("mnuMuutaHintoja"), [](frmLannoitus&) {
    frmLannoitehinnat::MuutaHintoja(gSuunnitelmaikkuna.pubDBPolku,
                                    QStringLiteral("Suunnitelman lannoitteiden hinnat"));
    ui::restorePointer();
  });
  // The plan window refuses the card itself when the catalogue is full.
  komennot.insert(QStringLiteral("mnuLisaaLannoite"), [](frmLannoitus&) {
    QString tiedosto = gSuunnitelmaikkuna.pubDBPolku;
    Lannoitekortti::NaytaKortti(QStringLiteral("PÄIVITYS"), QStringLiteral("KÄSIN"), QString(),
                                tiedosto);
  });
  komennot.insert(QStringLiteral("mnuRajoita"),
                  [](frmLannoitus& ikkuna) { RajoitaLan::Nayta(&ikkuna); });
}

}  // namespace ralvo
