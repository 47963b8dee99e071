// SPDX-License-Identifier: MIT
#include "app/CalculatorHooks.h"

#include "frame/forms/Calculator.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmRivilaskin.h"
#include "inputs/forms/Siemen.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/forms/Lannoitekortti.h"

namespace ralvo {

// Every hook opens one of two calculators: Calculator::nayta gets the window it is opened from,
// while frmRivilaskin::NaytaLaskin takes none.
void kytkeLaskimet(tKytkennat& k) {
  // Ohjelma::nykyinen() is called when the hook runs, not when it is set here.
  k.nelilaskin = [] { Calculator::nayta(Ohjelma::nykyinen()); };
  k.rivilaskin = [] { frmRivilaskin::NaytaLaskin(); };
  Lannoitekortti::laskin() = [](QWidget* omistaja) { Calculator::nayta(omistaja); };
  Siemen::laskin() = [](QWidget* omistaja) { Calculator::nayta(omistaja); };
  auto& komennot = suunnitelmaikkunanKytkennat().komennot;
  // Captures nothing and takes the window as its argument, so the same lambda serves both the
  // button and the menu key.
  const auto nelilaskin = [](frmLannoitus& f) { Calculator::nayta(&f); };
  komennot.insert(QStringLiteral("cmdPainike_1"), nelilaskin);
  komennot.insert(QStringLiteral("mnuLaskin_neli"), nelilaskin);
  komennot.insert(QStringLiteral("mnuLaskin_rivi"),
                  [](frmLannoitus&) { frmRivilaskin::NaytaLaskin(); });
  komennot.insert(QStringLiteral("cmdAlatLaskimeen"),
                  [](frmLannoitus& f) { f.VieListastaLaskimeen(); });
}

}  // namespace ralvo
