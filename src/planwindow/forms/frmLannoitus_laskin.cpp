// SPDX-License-Identifier: MIT
// The plan window: the selected parcels' areas into the row calculator.
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "frame/RowCalculator.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmLaskimenAsetukset.h"
#include "frame/forms/frmRivilaskin.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

namespace {

// Adds the area of each selected parcel to the row calculator, then shows the calculator beside
// the plan window if it is not up yet. The transfer walks the list, splits each selected row's
// text into name, area and crop, and passes the area on with a description. The placement is
// computed in twips, so each pixel measure goes through the helper here, which rounds to whole
// twips along the given axis.
int twipseina(double pikselit, ui::Axis akseli, const QWidget* w) {
  return qRound(ui::pixelsToTwips(pikselit, akseli, w));
}

}  // namespace

bool frmLannoitus::VieListastaLaskimeen() {
  try {
    const tLaskimenSiirtotapa& tapa = gLaskimenSiirtotapa;
    if (tapa.mbKysySiirtotapa && !frmLaskimenAsetukset::KysySiirtotapa()) return false;
    frmRivilaskin* laskin = frmRivilaskin::laskin();
    for (int i = 0; i < lstVapaat->count(); ++i) {
      if (!lstVapaat->item(i)->isSelected()) continue;
      QString nimi, ala, kasvi;
      // A row that cannot be split ends the transfer; the rows added before it are not taken back.
      if (!ErotteleVapaatlistanRivi(i, nimi, ala, kasvi)) return false;
      laskin->LisaaLukuLaskimeen(ala, true, siirronSelite(nimi, kasvi, tapa));
    }
    // A calculator already on the screen keeps its place.
    if (laskin->isVisible()) return false;
    // Beside the plan window: at the top of the parcel's pane, centred on it.
    const QWidget* paa = ohjelma_;
    const QRect kehys = paa->frameGeometry();
    const QPoint ruutu = picTabLehtienKehys->mapTo(paa, QPoint(0, 0));
    const QScreen* naytto = paa->screen() ? paa->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, 1024 by 768 pixels give the placement its bounds.
    const QSize koko = naytto ? naytto->size() : QSize(1024, 768);
    // The frame's height less the widget's own height is what the title bar and the borders take.
    const Laskimenpaikka p = laskimenPaikka(
        twipseina(kehys.y(), ui::Axis::Y, paa),
        twipseina(kehys.height() - paa->height(), ui::Axis::Y, paa),
        twipseina(ruutu.y(), ui::Axis::Y, paa), twipseina(kehys.x(), ui::Axis::X, paa),
        twipseina(ruutu.x(), ui::Axis::X, paa),
        twipseina(picTabLehtienKehys->width(), ui::Axis::X, paa),
        twipseina(laskin->frameGeometry().width(), ui::Axis::X, paa),
        twipseina(koko.width(), ui::Axis::X, paa), twipseina(koko.height(), ui::Axis::Y, paa));
    frmRivilaskin::NaytaLaskin(p.yla, p.vasen);
  } catch (const std::exception&) {
    // The transfer ends where it failed.
  }
  return false;
}

}  // namespace ralvo
