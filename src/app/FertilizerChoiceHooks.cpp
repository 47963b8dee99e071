// SPDX-License-Identifier: MIT
#include "app/FertilizerChoiceHooks.h"

#include "frame/forms/Calculator.h"
#include "inputs/forms/frmNayte.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmMaaraaLannoite.h"
#include "rules/forms/frmVarastomaarat.h"

namespace ralvo {

// Gives the calculator, the fertilizer choice dialog and the plan window's use lists their way to
// each other's windows. Everything is stored as a callable that finds its window when called, so
// no dialog has to exist at wiring time.
void kytkeLannoitteenValinta() {
  Calculator::maaraaLannoite() = []() -> std::optional<tMaaraaLannoiteRuudulla> {
    frmMaaraaLannoite* f = frmMaaraaLannoite::ruudulla();
    // Without the hand-setting dialog on screen the calculator gets an empty optional, meaning
    // there is no target to transfer to.
    if (!f) return std::nullopt;
    return tMaaraaLannoiteRuudulla{f->syysvilja(), f->lstKevatlannoite, f->lstSyyslannoite,
                                   f->txtKevatmaara, f->txtSyysmaara};
  };
  // The samples open over whichever window asks for them, here the choice dialog's caller.
  LannoitteenValinta::naytteet() = [](QWidget* omistaja) { NaytaLohkonNaytteet(omistaja); };

  auto& komennot = suunnitelmaikkunanKytkennat().komennot;
  komennot.insert(QStringLiteral("mnuKaytetytLannoitteet"), [](frmLannoitus& ikkuna) {
    frmVarastomaarat::NaytaKaytetytLannoitteet(
        QStringLiteral("Suunnitelmassa käytetyt lannoitteet"), &ikkuna);
  });
  komennot.insert(QStringLiteral("mnuKaytettyKarjanlanta"), [](frmLannoitus& ikkuna) {
    frmVarastomaarat::NaytaKaytetytLannat(QStringLiteral("Suunnitelmassa käytetty karjanlanta"),
                                          &ikkuna);
  });
}

}  // namespace ralvo
