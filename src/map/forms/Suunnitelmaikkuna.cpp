// SPDX-License-Identifier: MIT
#include "map/forms/Suunnitelmaikkuna.h"

#include <QListWidget>

#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

// Finds a parcel's row by the key kept in Qt::UserRole and cuts its text at the first semicolon,
// so "Pelto A; 3,2" gives "Pelto A". The map's plans reach this through a callback.
QString SuunnitelmanLohkonNimi(const frmLannoitus& suunnitelma, std::int32_t avain) {
  const QListWidget* lista = suunnitelma.lista();
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->data(Qt::UserRole).toInt() == avain)
      return lista->item(i)->text().section(u';', 0, 0).trimmed();
  return {};
}

KartanSuunnitelmat::Ikkuna SuunnitelmaikkunaNyt() {
  frmLannoitus* f = frmLannoitus::nykyinen();
  if (!f) return {};
  // The links pointer and the lambda refer to the window itself, so use the result only while that
  // window lives.
  return {gSuunnitelmaikkuna.pubDBPolku, &f->mcolKarttojenLiitokset,
          [f](std::int32_t avain) { return SuunnitelmanLohkonNimi(*f, avain); }};
}

}  // namespace ralvo
