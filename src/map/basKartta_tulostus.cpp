// SPDX-License-Identifier: MIT
#include "map/basKartta_tulostus.h"

#include "platform/Error.h"
#include "platform/cad/MapPrinter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintingNotice.h"

namespace ralvo {

// Checks a print scale against fixed limits, and prints a map area through the canvas's print
// operations. The check counts both limits in, so 100 and 90000 pass while 99.9 does not. Printing
// takes the scale as given and starts once the user answers OK; any other answer leaves the
// printer untouched.
bool KelpaakoTulostusmittakaava(double scala) {
  return scala >= kPieninTulostusmittakaava && scala <= kSuurinTulostusmittakaava;
}

void TulostaKartta(cad::MapPrinter& tulostin, double scala, double undis, double x1, double y1,
                   double x2, double y2, const QString& otsikko, bool tulostaTausta) {
  if (ui::messageBox(QStringLiteral("Tarkista että kirjoitin on kytketty."), ui::Buttons::OkCancel,
                     ui::Icon::Information) != ui::Ok)
    return;
  try {
    // The notice and the hourglass go before the error report.
    const ui::PrintingNoticeGuard ilmoitus;
    const ui::HourglassGuard odota;
    tulostin.BeginPrint();
    tulostin.SetPrintMode(1);
    tulostin.SetPrintOptionA(0);
    if (!otsikko.isEmpty()) {
      tulostin.SetPrintTitleFont(QStringLiteral("ARIAL"), 14, 0);
      tulostin.SetPrintTitle(0, 10, QString(10, u' ') + otsikko);
    }
    tulostin.SetPrintOptionB(1);
    tulostin.SetPrintBackground(tulostaTausta ? 1 : 0);
    tulostin.PrintArea(20, 15, x1, y1, x2, y2, undis, scala);
    tulostin.SetPrintMode(0);
  } catch (const Error& e) {
    // An error thrown after the mode became 1 skips the reset above, so the mode goes back to 0
    // here as well.
    tulostin.SetPrintMode(0);
    NaytaVirhe(QStringLiteral("Kartta"), e);
  }
}

}  // namespace ralvo
