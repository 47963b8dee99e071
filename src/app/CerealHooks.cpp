// SPDX-License-Identifier: MIT
#include "app/CerealHooks.h"

#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/cereal/forms/frmNaytaVilja.h"
#include "frame/forms/Calculator.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {

// Puts the cereal functions into the hook tables of the plan window and the cereal window. Nothing
// opens here: the functions only store callables, which run later with the window or crop code
// they are given. The view hook is a chain, answering for kVilja itself and handing other codes to
// the hook it found.
void kytkeNaytaVilja() {
  auto& i = suunnitelmaikkunanKytkennat().ikkunat;
  // The earlier hook is copied into muut before the assignment replaces it. Read through i at call
  // time instead, it would be this lambda again, calling itself without end for other codes.
  i.naytaSuunnitelma = [muut = i.naytaSuunnitelma](const QString& koodi) {
    if (koodi == kVilja)
      frmNaytaVilja::NaytaViljaSuunnitelma(frmLannoitus::nykyinen());
    else if (muut)
      muut(koodi);
  };
}

void kytkeViljanLannoitteet() {
  auto& k = Viljat::kytkennat();
  k.lannoite1 = valitseViljanLannoite1;
  k.lannoite2 = valitseViljanLannoite2;
  k.tallenna = tallennaViljat;
  k.tayta = taytaViljat;
}

void kytkeViljanKumppanit() {
  auto& k = Viljat::kytkennat().komennot;
  k.insert(QStringLiteral("chkSiemen"), viljanSiemen);
  k.insert(QStringLiteral("chkHivenet"), viljanHivenet);
  k.insert(QStringLiteral("chkLajikeN"), viljanLajikeN);
  k.insert(QStringLiteral("cmdTarkennaN"), viljanTarkennus);
  k.insert(QStringLiteral("cmdMuistilappu"), viljanMuistilappu);
  k.insert(QStringLiteral("cmdNaytteet"), viljanNaytteet);
  k.insert(QStringLiteral("mnuViljavuusnaytteet"), selaaViljanNaytteita);
  k.insert(QStringLiteral("mnuNPK"), [](Viljat& ikkuna) { RajoitaLan::Nayta(&ikkuna); });
  k.insert(QStringLiteral("mnuLaskin"), [](Viljat& ikkuna) { Calculator::nayta(&ikkuna); });
}

}  // namespace ralvo
