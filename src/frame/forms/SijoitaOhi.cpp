// SPDX-License-Identifier: MIT
#include "frame/forms/SijoitaOhi.h"

#include <QPolygon>
#include <QRect>
#include <QWidget>

#include "frame/forms/PERUS_ikkunat.h"

namespace ralvo {

void SijoitaOsienOhi(QWidget* lomake, const std::vector<const QWidget*>& osat) {
  std::vector<QPolygon> kuviot;
  QWidget* ikkuna = nullptr;
  QRect lahella;
  for (const QWidget* osa : osat) {
    if (!osa || !osa->isVisible()) continue;
    if (!ikkuna) ikkuna = osa->window();
    const QRect r(osa->mapToGlobal(QPoint(0, 0)), osa->size());
    kuviot.emplace_back(r);
    lahella |= r;
  }
  if (ikkuna) SijoitaKuvioidenLahelle(lomake, ikkuna, kuviot, lahella);
}

}  // namespace ralvo
