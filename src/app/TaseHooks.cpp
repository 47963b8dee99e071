// SPDX-License-Identifier: MIT
#include "app/TaseHooks.h"

#include <QListWidget>

#include "planwindow/forms/frmLannoitus.h"
#include "records/Taseet.h"

namespace ralvo {

// Gives the plan window a callback that gathers the keys stored under Qt::UserRole of the selected
// list rows, in list order, and passes them on with the path, the mode and the caller's text.
void kytkeTase() {
  suunnitelmaikkunanKytkennat().ikkunat.laskeValittujenTase =
      [](frmLannoitus& ikkuna, const QString& polku, QString& teksti, std::int16_t tapa) {
        std::vector<std::int32_t> valitut;
        const QListWidget* lista = ikkuna.lista();
        for (int i = 0; i < lista->count(); ++i) {
          if (lista->item(i)->isSelected())
            valitut.push_back(lista->item(i)->data(Qt::UserRole).toInt());
        }
        LaskeValittujenTase(polku, valitut, teksti, tapa);
      };
}

}  // namespace ralvo
