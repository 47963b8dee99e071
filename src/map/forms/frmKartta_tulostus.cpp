// SPDX-License-Identifier: MIT
// The map window's print command.
#include <QLabel>
#include <QTabWidget>

#include "map/basKartta_tulostus.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmKarttaPrint.h"
#include "platform/cad/MapPrinter.h"

namespace ralvo {

// Checks the map first, then keeps the KartanToiminto guard alive across both the print dialog and
// the printing. NaytaPrint fills in the scale, area, title and background choice; when it returns
// false, no printer is created.
void frmKartta::cmdTulosta_Click() {
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  const KartanToiminto kesken(*this, {lblOpaste, picKehys, tabToiminnot});
  double scala = 0, undis = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString otsikko;
  bool tausta = false;
  if (frmKarttaPrint::NaytaPrint(scala, undis, x1, y1, x2, y2, otsikko, tausta, this)) {
    cad::MapPrinter tulostin(ocxKartta_, karttatulostus(this));
    TulostaKartta(tulostin, scala, undis, x1, y1, x2, y2, otsikko, tausta);
  }
}

}  // namespace ralvo
