// SPDX-License-Identifier: MIT
#include "app/CommonFertilizerHooks.h"

#include <QListWidget>

#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"
#include "rules/forms/frmYhteinenLannoite.h"

namespace ralvo {

// Registers a plan window command that opens the common fertilizer dialog, owned by the window
// that ran the command.
void kytkeYhteinenLannoite() {
  suunnitelmaikkunanKytkennat().komennot.insert(
      QStringLiteral("cmdYhteinenLannoite"), [](frmLannoitus& ikkuna) {
        // An empty parcel list ends here with a message, so the dialog opens only over at least
        // one parcel.
        if (ikkuna.lista()->count() == 0) {
          ui::information(QStringLiteral("Ei voida suorittaa, sillä listassa ei ole yhtään lohkoa."));
          return;
        }
        frmYhteinenLannoite::NaytaSuunnittelu(&ikkuna);
      });
}

}  // namespace ralvo
