// SPDX-License-Identifier: MIT
#include "rules/FertilizerCatalogue.h"

#include "frame/PERUS.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

// Fills the shared gLannoitteet from the database path held in the program settings. A failed read
// shows a critical message naming that path before false is returned, so the caller needs no
// message of its own.
bool LataaLannoitteet() {
  const QString polku = gOhjelmanAsetukset.sPerustietokanta;
  if (LueLannoitteet(polku, gLannoitteet)) return true;
  ui::messageBox(QStringLiteral("Lannoitetiedostoa ei pystytä lukemaan (") + polku +
                     QStringLiteral("). Ota yhteys ohjelman toimittajaan. "),
                 ui::Buttons::Ok, ui::Icon::Critical);
  return false;
}

}  // namespace ralvo
