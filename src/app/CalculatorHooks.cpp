#include "app/CalculatorHooks.h"

#include "frame/forms/Calculator.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmLaskin.h"
#include "inputs/forms/Siemen.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/forms/Lannoitekortti.h"

namespace ralvo {

void kytkeLaskimet(tKytkennat& k) {
  k.nelilaskin = [] { Calculator::nayta(Ohjelma::nykyinen()); };
  k.rivilaskin = [] { frmLaskin::NaytaLaskin(); };
  Lannoitekortti::laskin() = [](QWidget* omistaja) { Calculator::nayta(omistaja); };
  Siemen::laskin() = [](QWidget* omistaja) { Calculator::nayta(omistaja); };
  auto& komennot = suunnitelmaikkunanKytkennat().komennot;
  const auto nelilaskin = [](frmLannoitus& f) { Calculator::nayta(&f); };
  komennot.insert(QStringLiteral("cmdPainike_1"), nelilaskin);
  komennot.insert(QStringLiteral("mnuLaskin_neli"), nelilaskin);
  komennot.insert(QStringLiteral("mnuLaskin_rivi"),
                  [](frmLannoitus&) { frmLaskin::NaytaLaskin(); });
  komennot.insert(QStringLiteral("cmdAlatLaskimeen"),
                  [](frmLannoitus& f) { f.VieListastaLaskimeen(); });
}

}  // namespace ralvo
