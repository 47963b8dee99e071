/*
 * Points three hooks of a tKytkennat at functions of the frame's forms, so that code holding the
 * table can call them without including the forms.
 */
#include "frame/Tiedostonhoito.h"

#include "frame/Ohjelma.h"
#include "frame/frmSuunMuutos.h"
#include "frame/frmSuunnitelmanVersio.h"
#include "frame/frmTiedostot.h"

namespace ralvo {

void kytkeTiedostonhoito(tKytkennat& k) {
  k.tallennaNimella = [](const QString& polku) {
    // An empty text counts as not saved.
    return !frmTiedostot::TallennaNimella(polku).isEmpty();
  };
  k.muutaSuunnitelmaa = [](const QString& teksti, const QString& polku) {
    frmSuunMuutos::NaytaSuunMuutos(teksti, polku);
  };
  k.teeVersio = &frmSuunnitelmanVersio::TeeVersio;
}

}  // namespace ralvo
