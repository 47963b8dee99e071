// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/Lamppu.h"

#include <QPainter>

namespace ralvo {

// Draws a 16 by 16 pixel bulb on a transparent ground: a smooth yellow circle with a grey base
// under it.
QPixmap LampunKuva() {
  QPixmap kuva(16, 16);
  kuva.fill(Qt::transparent);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(255, 220, 0));
  p.setPen(QColor(120, 90, 0));
  p.drawEllipse(2, 1, 11, 11);
  p.fillRect(5, 12, 6, 3, QColor(120, 120, 120));
  return kuva;
}

}  // namespace ralvo
